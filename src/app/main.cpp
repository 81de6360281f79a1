/*
 * Turns the command line into one run and its outcome into an exit code. Parsing has a try block
 * of its own, help and version answer before anything is run, and otherwise the options choose
 * between a headless and a desktop run. Error messages go to standard error, which keeps them out
 * of the output the run writes.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Exit.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopWindow.h"
#include "platform/core/JsonFile.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::ParseOptions(arguments);
    } catch (const app::UsageError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return static_cast<int>(app::Exit::BadInput);
    }
    if (options.help) {
        std::cout << app::HelpText();
        return static_cast<int>(app::Exit::Done);
    }
    if (options.version) {
        std::cout << "redoubt " << app::GameVersion << '\n';
        return static_cast<int>(app::Exit::Done);
    }
    try {
        return options.headless ? app::RunHeadless(options, std::cout)
                                : app::RunDesktop(options, std::cout);
    } catch (const app::WindowError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return static_cast<int>(app::Exit::Failed);
    } catch (const platform::InputError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return static_cast<int>(app::Exit::BadInput);
    } catch (const std::exception& e) {
        // Handlers are tried in order, so the general one stands last; ahead of the others it
        // would also take whatever derives from std::exception.
        std::cerr << "redoubt: the run failed: " << platform::Escaped(e.what(), 400) << '\n';
        return static_cast<int>(app::Exit::Failed);
    }
}

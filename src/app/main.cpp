#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/Desktop.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/core/JsonFile.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    app::Options options;
    try {
        options = app::ParseOptions(arguments);
    } catch (const app::UsageError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "redoubt 0.1\n";
        return 0;
    }
    try {
        return options.headless ? app::RunHeadless(options, std::cout)
                                : app::RunDesktop(options, std::cout);
    } catch (const app::WindowError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return 1;
    } catch (const platform::InputError& e) {
        std::cerr << "redoubt: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "redoubt: the run failed: " << e.what() << '\n';
        return 1;
    }
}

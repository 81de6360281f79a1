#include "platform/Engine.h"

int main() {
    platform::Engine engine;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    return 0;
}

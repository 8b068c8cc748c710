/*
 * Remembers the first Application constructed; only that one's destructor clears the pointer,
 * after which a newly constructed one can become current.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"

namespace zorvi {

namespace {
Application* current = nullptr;
}  // namespace

Application::Application() {
    if (current) {
        log("Application: an application already exists; the new one is not the current one");
        return;
    }
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

void Application::applyWindowSettings() {}

Application* Application::getInstance() { return current; }

}  // namespace zorvi

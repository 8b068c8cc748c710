#pragma once
// How a host finds the game's application: the game registers a maker when the library
// loads, and the host calls it once. With none registered the host runs an empty scene.
#include <functional>

namespace zorvi {

class Application;

using ApplicationMaker = std::function<Application*()>;

// Returns true so it can initialise a namespace-scope constant in the game.
bool registerApplicationMaker(ApplicationMaker maker);
// The registered maker's application, or null when none is registered.
Application* makeRegisteredApplication();

}  // namespace zorvi

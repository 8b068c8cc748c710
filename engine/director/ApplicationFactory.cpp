/*
 * Keeps a single maker, the last one registered, in a function-local static so that static
 * initialisers can register in any order.
 */
#include "engine/director/ApplicationFactory.h"

namespace zorvi {
namespace {

ApplicationMaker& maker() {
    static ApplicationMaker m;
    return m;
}

}  // namespace

bool registerApplicationMaker(ApplicationMaker m) {
    maker() = std::move(m);
    return true;
}

Application* makeRegisteredApplication() { return maker() ? maker()() : nullptr; }

}  // namespace zorvi

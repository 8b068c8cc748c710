#pragma once
// Three overlay requests of the Java side that nothing in the game calls. No state.
#include "engine/base/Geometry.h"

class ServiceManager {
public:
    // Acts only for kind 1: a left-aligned overlay for alignment 1, a centred one otherwise,
    // with the text, the rectangle and the id.
    static void ServiceRequest(const char* text, const zorvi::Rect& rect, int id, int kind, int alignment);
    static void ServiceRemove(int id);
    // True only when the Java side answers 1; false when the method is missing.
    static bool ServiceExist(int id);

    ServiceManager() = delete;
};

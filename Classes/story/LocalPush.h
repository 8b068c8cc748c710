#pragma once
// The return reminder, a local notification of the device scheduled through the Java side.

// Replaces the pending "push_app_return" reminder with one 259200 s (three days) from now,
// with one of five localised lines chosen at random. Rendering thread.
void updateLocalPush();

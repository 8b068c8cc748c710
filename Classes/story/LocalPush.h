#pragma once
// The two reminders, local notifications of the device scheduled through the Java side. Each
// has a fixed identifier and every request first cancels the pending one of that identifier,
// so at most one of each is pending. The library keeps no state for them.

// Replaces the pending "push_app_return" reminder with one 259200 s (three days) from now,
// with one of five localised lines chosen at random. Rendering thread.
void updateLocalPush();

// Replaces the pending "push_event_recovery" heart reminder with one at 21:00:00 of the next
// calendar day of the synchronised clock (TimeManager), with the localised heart line. Both
// times go through the local-time conversion, so the delay is 21-45 h, shortened or
// lengthened by a daylight-saving change in between. Called right after a daily story count
// is spent. Rendering thread.
void updateLocalPushForRecovery();

// The hook of a reminder for players who have not joined the current event: does nothing.
void updateLocalPushEventNotJoin();

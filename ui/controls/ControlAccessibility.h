#pragma once

namespace ktv {

// Makes the skinned controls visible to assistive technology: installs, once per
// process, the factory that gives each control its accessible interface, and every
// plain container (a window, a frame) one that lists only the children it shows.
// Every control calls it when it is made, so every program that shows one is covered.
// The panel calls it before it makes its window too: Qt keeps the first interface made
// for a widget, and the window exists before its first control.
void installControlAccessibility();

} // namespace ktv

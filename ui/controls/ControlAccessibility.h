#pragma once

namespace ktv {

// Makes the skinned controls visible to assistive technology: installs, once per
// process, the factory that gives each control its accessible interface, and every
// plain container (a window, a frame) one that lists only the children it shows.
// A program calls it before it makes its first window: Qt keeps the first interface
// made for a widget.
void installControlAccessibility();

} // namespace ktv

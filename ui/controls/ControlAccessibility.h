#pragma once

namespace ktv {

// Makes the skinned controls visible to assistive technology: installs, once per
// process, the factory that gives each control its accessible interface. Every
// control calls it when it is made, so every program that shows one is covered.
void installControlAccessibility();

} // namespace ktv

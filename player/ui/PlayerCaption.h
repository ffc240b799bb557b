#pragma once
// The caption of the player's main form and video window, and the application's name.
inline constexpr const char* kPlayerCaption = "Tovrin";

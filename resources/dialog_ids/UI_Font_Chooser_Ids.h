#pragma once

// The control the option dialogs list font faces in, named by their templates
// (Res_Dialog_Template.cpp) and by the font choosers.
inline constexpr int kFontNameCombo = 145;

#pragma once

// The control ids of the dialogs in UI3_Spell_Check.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace spellcheck_glossary_ids {
inline constexpr int kResourceId = 644;
inline constexpr int kTextId = 105;
inline constexpr int kCancelRunId = 935;
inline constexpr int kStartId = 936;
} // namespace spellcheck_glossary_ids

namespace ui3_spellchk_opts_ids {
inline constexpr int kResourceId = 645;
inline constexpr int kAutoCheckId = 930;
inline constexpr int kCheckAllId = 934;
} // namespace ui3_spellchk_opts_ids

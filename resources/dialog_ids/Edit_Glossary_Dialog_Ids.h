#pragma once

// The control ids of the dialogs in Edit_Glossary_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_glossary_ids {
inline constexpr int kResourceId = 251;
inline constexpr int kTextId = 105;
inline constexpr int kHelpId = 231;
} // namespace edit_glossary_ids

namespace edit_pool_item_ids {
inline constexpr int kWithSources = 252;
inline constexpr int kWithoutSources = 253;
inline constexpr int kNameId = 112;
inline constexpr int kCreatorId = 113;
inline constexpr int kNotesId = 116;
inline constexpr int kSourcesId = 117;
} // namespace edit_pool_item_ids

#pragma once

// The control ids of the dialogs in Edit_Relation_Dialog.h: the dialog templates
// (Res_Dialog_Template.cpp) and the dialog classes both take their numbers from here.

namespace edit_relation_ids {
inline constexpr int kResourceId = 360;
inline constexpr int kTextId = 105;
inline constexpr int kLabelId = 106;
inline constexpr int kListId = 111;
inline constexpr int kNameId = 112;
inline constexpr int kAddId = 118;
inline constexpr int kExpungeId = 122;
inline constexpr int kAlphabetizeId = 180;
inline constexpr int kFilterId = 197;
inline constexpr int kSetFilterId = 198;
inline constexpr int kWordsId = 245;
inline constexpr int kProcessId = 334;
inline constexpr int kObjectId = 335;
inline constexpr int kFactId = 336;
inline constexpr int kConstraintId = 337;
inline constexpr int kStateId = 338;
inline constexpr int kNoteId = 442;
inline constexpr int kSourceId = 443;
inline constexpr int kPropertyId = 444;
inline constexpr int kScenarioId = 445;
inline constexpr int kElementUseId = 446;
inline constexpr int kOpenId = 456;
inline constexpr int kCloseId = 457;
inline constexpr int kRelationWordId = 458;
inline constexpr int kInsertId = 459;
inline constexpr int kEditId = 964;
inline constexpr int kHelpId = 231;
} // namespace edit_relation_ids

#include "dialogs/UI3_Retrieve_Status_Dialog.h"

#include "neutral_text/Text_Encoding.h"

namespace {

// String-table ids of the message texts: the general reader codes 1 to 18 and the IDEF3
// reader's codes 101 to 109. Codes 3 to 18 sit at code + 898, but code 11 has no text.
constexpr unsigned kHeaderMissingText = 900;
constexpr unsigned kBadVersionText = 917;
constexpr int kGeneralBase = 898;
constexpr int kFirstGeneral = 3;
constexpr int kLastGeneral = 18;
constexpr int kCodeWithoutText = 11;
constexpr int kIdef3Base = 3150;
constexpr int kFirstIdef3 = 101;
constexpr int kLastIdef3 = 109;
constexpr unsigned kUnmappedCharacterText = 1190;

} // namespace

UI3_Retrieve_Status_Dialog::UI3_Retrieve_Status_Dialog(const W_TList<Qx_Import_Msg>& results,
                                                       TWindow* parent)
    : UI_Retrieve_Status_Dialog(results, parent) {}

unsigned UI3_Retrieve_Status_Dialog::message_text_id(int code) const {
    if (code == 1) {
        return kHeaderMissingText;
    }
    if (code == 2) {
        return kBadVersionText;
    }
    if (code == unmapped_character_message) {
        return kUnmappedCharacterText;
    }
    if (code >= kFirstGeneral && code <= kLastGeneral && code != kCodeWithoutText) {
        return static_cast<unsigned>(code + kGeneralBase);
    }
    if (code >= kFirstIdef3 && code <= kLastIdef3) {
        return static_cast<unsigned>(code + kIdef3Base);
    }
    return 0;
}

/*
 * Turns the model's codes into the fixed words of the XML document. The words are string literals,
 * so callers may keep the pointers and must not free them.
 */
#include "publish/xml/Xml_Words.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "model/Qx_Stored_Code.h"

#include <array>

namespace xml_words {

// Unlike the other look-ups here, this one answers null outside 0 to 4, so a caller has to test
// the result before writing it as text.
const char* object_role_word(std::int32_t role) {
    static constexpr std::array<const char*, 5> words = {"Agent", "Affected", "Participant",
                                                         "Created", "Destroyed"};
    return role >= 0 && role < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(role)]
               : nullptr;
}

const char* referent_type_word(std::int32_t type) {
    static constexpr std::array<const char*, 4> words = {"Info", "Go_To", "Wait", "Call"};
    return type >= 0 && type < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(type)]
               : "";
}

const char* logic_type_word(Qx3_Junction_Type logic) {
    // Five codes share three words: 0 and 1 give AND, 2 and 3 give OR, 4 gives XOR.
    static constexpr std::array<const char*, 5> words = {"AND", "AND", "OR", "OR", "XOR"};
    const std::int32_t type = stored_code(logic);
    return type >= 0 && type < static_cast<std::int32_t>(words.size())
               ? words[static_cast<std::size_t>(type)]
               : "";
}

const char* fan_type_word(Qx3_Junction_Fan fan) {
    // Any value other than out counts as a fan-in.
    return fan == Qx3_Junction_Fan::out ? "Fan_Out" : "Fan_In";
}

const char* synch_type_word(bool synchronous) {
    return synchronous ? "SYNCHRONOUS" : "ASYNCHRONOUS";
}

const char* link_type_word(Qx3_Link_Type type) {
    switch (type) {
    case Qx3_Link_Type::precedence:
        return "Precedence";
    case Qx3_Link_Type::relational:
        return "Relational";
    case Qx3_Link_Type::object_flow:
        return "Object_Flow";
    default:
        return "";
    }
}

} // namespace xml_words

#pragma once

#include <cstdint>

class Qx3_OSTN;
class Qx3_Router;
class Xml_Document;
class Xml_Flow_Writer;
class Xml_Use_Writer;

// The OSTN list of the XML document: each network's header, its state uses and referents
// placed on the grid of an OSTN router, its transition arcs, elaboration and uses.
class Xml_Ostn_Writer {
public:
    Xml_Ostn_Writer(Xml_Document& doc, Xml_Use_Writer& uses, Xml_Flow_Writer& flows)
        : doc_(doc), uses_(uses), flows_(flows) {}

    // Always its start and end tags; the abort flag is tested before each OSTN.
    void write_ostn_list();
    void write_state_uses(const Qx3_Router& router);
    void write_arcs(std::uint32_t ostn_id);

private:
    void write_ostn(Qx3_OSTN& ostn);

    Xml_Document& doc_;
    Xml_Use_Writer& uses_;
    Xml_Flow_Writer& flows_;
};

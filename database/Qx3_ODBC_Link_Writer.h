#pragma once

class Qx3_Link;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_ODBC_Element_Writer;
class Qx3_ODBC_Export_Context;
class Qx3_Referent;
class Qx_Component;

// Steps 5 to 8 of the database export, the relations between what the pools and diagrams
// wrote: links and transition arcs, which element's elaboration each object belongs to, the
// referents' diagrams, referenced and attached elements, and the object uses. Each step runs
// under its own operation and ends once the job stopped.
class Qx3_ODBC_Link_Writer {
public:
    Qx3_ODBC_Link_Writer(Qx3_ODBC_Export_Context& ctx, Qx3_ODBC_Element_Writer& elements)
        : ctx_(ctx), elements_(elements) {}

    void write_links();
    void write_object_links();
    void write_referents();
    void write_object_uses();

private:
    void write_link_rows(Qx3_Link& link);
    void write_short_element_row(Qx_Component& component);
    void write_object_link(Qx3_Object& object);
    void write_referent_relations(Qx3_Referent& referent);
    void write_object_use_row(Qx3_Object_Use& use);

    Qx3_ODBC_Export_Context& ctx_;
    Qx3_ODBC_Element_Writer& elements_;
};

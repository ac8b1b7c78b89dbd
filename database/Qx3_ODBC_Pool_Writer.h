#pragma once

#include <memory>
#include <string_view>

class Qx3_Object;
class Qx3_ODBC_Element_Writer;
class Qx3_ODBC_Export_Context;
class Qx3_State;
class Qx3_UOB;
class Qx_Constraint;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property;
template <class T> class Qx_TList;

// Steps 1 to 3 of the database export: every pool's items with their element rows and the
// rows of each item's kind (processes with their elaborations and objects, states with their
// constraints, objects, properties with their data types, facts, constraints, notes, sources
// and unknowns), then the note and source rows of every item of the note pool and of the
// source pool. Each walk ends once the job stopped.
class Qx3_ODBC_Pool_Writer {
public:
    Qx3_ODBC_Pool_Writer(Qx3_ODBC_Export_Context& ctx, Qx3_ODBC_Element_Writer& elements)
        : ctx_(ctx), elements_(elements) {}

    // The pools in their fixed order, each under its own operation.
    void write_pools();
    void write_note_pool_annotations();
    void write_source_pool_annotations();

private:
    void write_pool(Qx_Pool& pool, const char* operation);
    void write_pool_item_rows(Qx_Pool_Item& item);
    void write_process_rows(Qx3_UOB& process);
    void write_process_objects(Qx3_UOB& process);
    void write_state_rows(Qx3_State& state);
    void write_state_constraints(Qx3_State& state, const char* list_name,
                                 std::unique_ptr<Qx_TList<Qx_Constraint>> constraints);
    void write_object_rows(Qx3_Object& object);
    void write_property_rows(Qx_Property& property);
    void write_data_type_rows(Qx_Property& property);
    [[nodiscard]] bool type_is_stored(std::string_view type, bool in_this_project);
    void write_pool_annotations(Qx_Pool& pool);

    Qx3_ODBC_Export_Context& ctx_;
    Qx3_ODBC_Element_Writer& elements_;
};

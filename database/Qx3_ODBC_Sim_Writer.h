#pragma once

class Qx3_Object;
class Qx3_Object_Use;
class Qx3_ODBC_Export_Context;
class Sim_Attribute;
struct Sim_Breakdown_Struct;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Queue;
struct Sim_Setup_Struct;
class Sim_Shared;
class Sql_Row;

// Step 9 of the database export: the simulation record of every object of the object pool
// with the rows that hang on it (entity attributes, a location's set-up and breakdown), then
// one use row per object use (with an entity's attribute changes). Both walks end once the
// job stopped; each object and use that got a row counts as unkept, since no import reads
// these tables back.
//
// These tables quote every value but the project version, numbers included, and write a
// missing text of the set-up columns as the text NULL.
class Qx3_ODBC_Sim_Writer {
public:
    explicit Qx3_ODBC_Sim_Writer(Qx3_ODBC_Export_Context& ctx) : ctx_(ctx) {}

    void write_simulation_info();

private:
    void write_object_sim_rows(Qx3_Object& object);
    void write_entity_row(const Qx3_Object& object, const Sim_Entity& entity);
    void write_entity_attributes(const Qx3_Object& object, const Sim_Entity& entity);
    void write_entity_attribute_row(const Qx3_Object& object, const Sim_Attribute& attribute);
    void write_location_row(const Qx3_Object& object, const Sim_Dedicated& location);
    void write_resource_row(const Qx3_Object& object, const Sim_Shared& resource);
    void write_queue_row(const Qx3_Object& object, const Sim_Queue& queue);
    void write_icon_row(unsigned statement_id, const Qx3_Object& object, const Sim_Object& sim);
    static void write_setup_values(Sql_Row& row, const Sim_Setup_Struct& setup);
    static void write_breakdown_values(Sql_Row& row, const Sim_Breakdown_Struct& breakdown);
    void write_object_use_sim_rows(Qx3_Object_Use& use);
    void write_location_use_row(const Qx3_Object_Use& use, const Sim_Dedicated& location);
    void write_resource_use_row(const Qx3_Object_Use& use, const Sim_Shared& resource);
    void write_queue_use_row(const Qx3_Object_Use& use, const Sim_Queue& queue);
    void write_entity_use_row(Qx3_Object_Use& use, const Sim_Entity& entity);
    void write_attribute_changes(Qx3_Object_Use& use, const Sim_Entity& entity);
    void write_attribute_change_row(Qx3_Object_Use& use, const Sim_Attribute& attribute);

    Qx3_ODBC_Export_Context& ctx_;
};

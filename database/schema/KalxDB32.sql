-- The relational schema a project is exported into: the tables of the template database
-- "KalxDB32.TTE" (built from this file with the sqlite3 shell) and of a shared PostgreSQL
-- repository (this file run as it stands). Plain SQL that both accept.
--
-- Conventions the writer and the readers rely on:
-- * Columns stand in the order the readers take them from "SELECT *"; where a reader skips a
--   position that the export does not fill, a column of the template stands there
--   (Junction_Label, Junc_Comment, OSTN_ID, Prop_Use_Name), and Process_Use starts with
--   Precedence_Sequence, which only the precedence update writes.
-- * A value the export writes between quotes goes into a TEXT column (keys, quoted numbers,
--   words, free texts of any length); a bare value into an INTEGER column (project versions,
--   Qx_Format, Default_Witness_Version, Precedence_Sequence, File_ID, colour components).
-- * Every key triple (id, project name, project version) is indexed.
-- * Constraint is a reserved word, so the table and its text column are quoted here and in
--   the statement that fills them.

CREATE TABLE Project (
    Project_Creator         TEXT,
    Project_Description     TEXT,
    Project_Name            TEXT,
    Project_UsedAt          TEXT,
    Default_Witness_Version INTEGER,
    Project_Date_Created    TEXT,
    Project_Last_Modified   TEXT,
    Qx_Format               INTEGER,
    Project_Version         INTEGER
);
CREATE INDEX ix_Project_Project_Name ON Project (Project_Name, Project_Version);

CREATE TABLE Kalvex_Element (
    Qx_Component_Hexaity         TEXT,
    Kalvex_Element_Date_Created  TEXT,
    Kalvex_Element_Last_Modified TEXT,
    Kalvex_Element_Type          TEXT,
    Element_Creator              TEXT,
    Element_Label                TEXT,
    Element_Name                 TEXT,
    Element_ID                   TEXT,
    Project_Name                 TEXT,
    Project_Version              INTEGER
);
CREATE INDEX ix_Kalvex_Element_Qx_Component_Hexaity ON Kalvex_Element (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Process (
    IDEF0_Reference      TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Process_Qx_Component_Hexaity ON Process (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Object_State (
    Hex             TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER
);
CREATE INDEX ix_Object_State_Hex ON Object_State (Hex, Project_Name, Project_Version);

CREATE TABLE OS_Constraint (
    OS_Constraint_Type      TEXT,
    OS_Qx_Component_Hexaity TEXT,
    OS_Project_Name         TEXT,
    OS_Project_Version      INTEGER,
    Qx_Component_Hexaity    TEXT,
    Project_Name            TEXT,
    Project_Version         INTEGER
);
CREATE INDEX ix_OS_Constraint_OS_Qx_Component_Hexaity ON OS_Constraint (OS_Qx_Component_Hexaity, OS_Project_Name, OS_Project_Version);
CREATE INDEX ix_OS_Constraint_Qx_Component_Hexaity ON OS_Constraint (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Object_Pool_Item (
    Simulation_Object_Type TEXT,
    IDEF3_Object_Role      TEXT,
    Obj_Desc_Type          TEXT,
    Object_Alias           TEXT,
    Qx_Component_Hexaity   TEXT,
    Project_Name           TEXT,
    Project_Version        INTEGER
);
CREATE INDEX ix_Object_Pool_Item_Qx_Component_Hexaity ON Object_Pool_Item (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Note_ (
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Note__Qx_Component_Hexaity ON Note_ (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Source (
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Source_Qx_Component_Hexaity ON Source (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Unknown (
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Unknown_Qx_Component_Hexaity ON Unknown (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Property (
    Property_Description TEXT,
    Property_Type        TEXT,
    Property_Value       TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Property_Qx_Component_Hexaity ON Property (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Data_Type (
    Datatype_Name TEXT
);
CREATE INDEX ix_Data_Type_Datatype_Name ON Data_Type (Datatype_Name);

CREATE TABLE Data_Type_used_in_Proj (
    Datatype_Name   TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER
);
CREATE INDEX ix_Data_Type_used_in_Proj_Datatype_Name ON Data_Type_used_in_Proj (Datatype_Name, Project_Name, Project_Version);

CREATE TABLE Pool_Level_Process_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    Process_Qx_Component_Hexaity  TEXT,
    Process_Project_Name          TEXT,
    Process_Project_Version       INTEGER
);
CREATE INDEX ix_Pool_Level_Process_Object_Obj_Pool_Qx_Component_Hexaity ON Pool_Level_Process_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_Pool_Level_Process_Object_Process_Qx_Component_Hexaity ON Pool_Level_Process_Object (Process_Qx_Component_Hexaity, Process_Project_Name, Process_Project_Version);

CREATE TABLE Element_Note (
    for_Qx_Component_Hexaity TEXT,
    for_Project_Name         TEXT,
    for_Project_Version      INTEGER,
    has_Qx_Component_Hexaity TEXT,
    has_Project_Name         TEXT,
    has_Project_Version      INTEGER
);
CREATE INDEX ix_Element_Note_for_Qx_Component_Hexaity ON Element_Note (for_Qx_Component_Hexaity, for_Project_Name, for_Project_Version);
CREATE INDEX ix_Element_Note_has_Qx_Component_Hexaity ON Element_Note (has_Qx_Component_Hexaity, has_Project_Name, has_Project_Version);

CREATE TABLE Element_Source (
    Qx_Component_Hexaity     TEXT,
    Project_Name             TEXT,
    Project_Version          INTEGER,
    src_Qx_Component_Hexaity TEXT,
    src_Project_Name         TEXT,
    src_Project_Version      INTEGER
);
CREATE INDEX ix_Element_Source_Qx_Component_Hexaity ON Element_Source (Qx_Component_Hexaity, Project_Name, Project_Version);
CREATE INDEX ix_Element_Source_src_Qx_Component_Hexaity ON Element_Source (src_Qx_Component_Hexaity, src_Project_Name, src_Project_Version);

CREATE TABLE Scenario_Diagram (
    Scen_ID         TEXT,
    Scen_Name       TEXT,
    Decomp_Type     TEXT,
    Context         TEXT,
    Purpose         TEXT,
    Review_Status   TEXT,
    Revision_Number TEXT,
    Viewpoint       TEXT,
    own_Qx_Comp_Hex TEXT,
    own_Proj_Name   TEXT,
    own_Proj_Ver    INTEGER,
    Qx_Comp_Hex     TEXT,
    Proj_Name       TEXT,
    Proj_Ver        INTEGER
);
CREATE INDEX ix_Scenario_Diagram_own_Qx_Comp_Hex ON Scenario_Diagram (own_Qx_Comp_Hex, own_Proj_Name, own_Proj_Ver);
CREATE INDEX ix_Scenario_Diagram_Qx_Comp_Hex ON Scenario_Diagram (Qx_Comp_Hex, Proj_Name, Proj_Ver);

CREATE TABLE OSTN_Diagram (
    OSTN_ID         TEXT,
    Context         TEXT,
    Purpose         TEXT,
    Review_Status   TEXT,
    Revision_Number TEXT,
    Viewpoint       TEXT,
    own_Qx_Comp_Hex TEXT,
    own_Proj_Name   TEXT,
    own_Proj_Ver    INTEGER,
    Qx_Comp_Hex     TEXT,
    Proj_Name       TEXT,
    Proj_Ver        INTEGER
);
CREATE INDEX ix_OSTN_Diagram_own_Qx_Comp_Hex ON OSTN_Diagram (own_Qx_Comp_Hex, own_Proj_Name, own_Proj_Ver);
CREATE INDEX ix_OSTN_Diagram_Qx_Comp_Hex ON OSTN_Diagram (Qx_Comp_Hex, Proj_Name, Proj_Ver);

CREATE TABLE Child_PFD (
    Decomp_No_                  TEXT,
    is_a_Qx_Component_Hexaity   TEXT,
    is_a_Project_Name           TEXT,
    is_a_Project_Version        INTEGER,
    has_Qx_Component_Hexaity    TEXT,
    has_Project_Name            TEXT,
    has_Project_Version         INTEGER,
    parent_Qx_Component_Hexaity TEXT,
    parent_Project_Name         TEXT,
    parent_Project_Version      INTEGER
);
CREATE INDEX ix_Child_PFD_is_a_Qx_Component_Hexaity ON Child_PFD (is_a_Qx_Component_Hexaity, is_a_Project_Name, is_a_Project_Version);
CREATE INDEX ix_Child_PFD_has_Qx_Component_Hexaity ON Child_PFD (has_Qx_Component_Hexaity, has_Project_Name, has_Project_Version);
CREATE INDEX ix_Child_PFD_parent_Qx_Component_Hexaity ON Child_PFD (parent_Qx_Component_Hexaity, parent_Project_Name, parent_Project_Version);

CREATE TABLE OSTN_Child_Diagram (
    OS_Decomp_No_        TEXT,
    OSTN_DgmQx_Comp_Hex  TEXT,
    OSTN_DgmProject_Name TEXT,
    OSTN_DgmProject_Ver  INTEGER,
    OS_UseQx_Comp_Hex    TEXT,
    OS_UseProject_Name   TEXT,
    OS_UseProject_Ver    INTEGER,
    has_Qx_Comp_Hex      TEXT,
    has_Project_Name     TEXT,
    has_Project_Ver      INTEGER
);
CREATE INDEX ix_OSTN_Child_Diagram_OSTN_DgmQx_Comp_Hex ON OSTN_Child_Diagram (OSTN_DgmQx_Comp_Hex, OSTN_DgmProject_Name, OSTN_DgmProject_Ver);
CREATE INDEX ix_OSTN_Child_Diagram_OS_UseQx_Comp_Hex ON OSTN_Child_Diagram (OS_UseQx_Comp_Hex, OS_UseProject_Name, OS_UseProject_Ver);
CREATE INDEX ix_OSTN_Child_Diagram_has_Qx_Comp_Hex ON OSTN_Child_Diagram (has_Qx_Comp_Hex, has_Project_Name, has_Project_Ver);

CREATE TABLE Process_Use (
    Precedence_Sequence    INTEGER,
    Proc_Use_Plug_Decomp_P TEXT,
    is_Qx_Component_Hex    TEXT,
    is_Project_Name        TEXT,
    is_Project_Ver         INTEGER,
    has_Qx_Component_Hex   TEXT,
    has_Project_Name       TEXT,
    has_Project_Ver        INTEGER,
    inc_Qx_Component_Hex   TEXT,
    inc_Project_Name       TEXT,
    inc_Project_Ver        INTEGER
);
CREATE INDEX ix_Process_Use_is_Qx_Component_Hex ON Process_Use (is_Qx_Component_Hex, is_Project_Name, is_Project_Ver);
CREATE INDEX ix_Process_Use_has_Qx_Component_Hex ON Process_Use (has_Qx_Component_Hex, has_Project_Name, has_Project_Ver);
CREATE INDEX ix_Process_Use_inc_Qx_Component_Hex ON Process_Use (inc_Qx_Component_Hex, inc_Project_Name, inc_Project_Ver);

CREATE TABLE Object_State_Use (
    Qx_Component_Hexaity          TEXT,
    Project_Name                  TEXT,
    Project_Version               INTEGER,
    Obj_StateQx_Component_Hexaity TEXT,
    Obj_StateProject_Name         TEXT,
    Obj_StateProject_Version      INTEGER,
    OSTN_DgmQx_Component_Hexaity  TEXT,
    OSTN_DgmProject_Name          TEXT,
    OSTN_DgmProject_Version       INTEGER
);
CREATE INDEX ix_Object_State_Use_Qx_Component_Hexaity ON Object_State_Use (Qx_Component_Hexaity, Project_Name, Project_Version);
CREATE INDEX ix_Object_State_Use_Obj_StateQx_Component_Hexaity ON Object_State_Use (Obj_StateQx_Component_Hexaity, Obj_StateProject_Name, Obj_StateProject_Version);
CREATE INDEX ix_Object_State_Use_OSTN_DgmQx_Component_Hexaity ON Object_State_Use (OSTN_DgmQx_Component_Hexaity, OSTN_DgmProject_Name, OSTN_DgmProject_Version);

CREATE TABLE Junction (
    Junction_Label               TEXT,
    Junction_Fan_Type            TEXT,
    Junc_Plug_Decomp             TEXT,
    Junc_Logic_Type              TEXT,
    Junc_Comment                 TEXT,
    Junc_Synch_Type              TEXT,
    Qx_Component_Hexaity         TEXT,
    Project_Name                 TEXT,
    Project_Version              INTEGER,
    Scen_DgmQx_Component_Hexaity TEXT,
    Scen_DgmProject_Name         TEXT,
    Scen_DgmProject_Version      INTEGER
);
CREATE INDEX ix_Junction_Qx_Component_Hexaity ON Junction (Qx_Component_Hexaity, Project_Name, Project_Version);
CREATE INDEX ix_Junction_Scen_DgmQx_Component_Hexaity ON Junction (Scen_DgmQx_Component_Hexaity, Scen_DgmProject_Name, Scen_DgmProject_Version);

CREATE TABLE Referent (
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER,
    Ref_Type             TEXT
);
CREATE INDEX ix_Referent_Qx_Component_Hexaity ON Referent (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Ref_In_Scenario (
    Ref_Qx_Component_Hexaity TEXT,
    Ref_Project_Name         TEXT,
    Ref_Project_Version      INTEGER,
    PFD_Qx_Component_Hexaity TEXT,
    PFD_Project_Name         TEXT,
    PFD_Project_Version      INTEGER
);
CREATE INDEX ix_Ref_In_Scenario_Ref_Qx_Component_Hexaity ON Ref_In_Scenario (Ref_Qx_Component_Hexaity, Ref_Project_Name, Ref_Project_Version);
CREATE INDEX ix_Ref_In_Scenario_PFD_Qx_Component_Hexaity ON Ref_In_Scenario (PFD_Qx_Component_Hexaity, PFD_Project_Name, PFD_Project_Version);

CREATE TABLE Ref_In_OSTN (
    Ref_Qx_Component_Hexaity  TEXT,
    Ref_Project_Name          TEXT,
    Ref_Project_Version       INTEGER,
    OSTN_Qx_Component_Hexaity TEXT,
    OSTN_Project_Name         TEXT,
    OSTN_Project_Version      INTEGER
);
CREATE INDEX ix_Ref_In_OSTN_Ref_Qx_Component_Hexaity ON Ref_In_OSTN (Ref_Qx_Component_Hexaity, Ref_Project_Name, Ref_Project_Version);
CREATE INDEX ix_Ref_In_OSTN_OSTN_Qx_Component_Hexaity ON Ref_In_OSTN (OSTN_Qx_Component_Hexaity, OSTN_Project_Name, OSTN_Project_Version);

CREATE TABLE Referenced_Kalvex_Element (
    ref_by_Qx_Comp_Hex     TEXT,
    ref_by_Project_Name    TEXT,
    ref_by_Project_Version INTEGER,
    ref_to_Qx_Comp_Hex     TEXT,
    ref_to_Project_Name    TEXT,
    ref_to_Project_Version INTEGER
);
CREATE INDEX ix_Referenced_Kalvex_Element_ref_by_Qx_Comp_Hex ON Referenced_Kalvex_Element (ref_by_Qx_Comp_Hex, ref_by_Project_Name, ref_by_Project_Version);
CREATE INDEX ix_Referenced_Kalvex_Element_ref_to_Qx_Comp_Hex ON Referenced_Kalvex_Element (ref_to_Qx_Comp_Hex, ref_to_Project_Name, ref_to_Project_Version);

CREATE TABLE Attachable_Referent (
    referent_Qx_Component_Hexaity TEXT,
    referent_Project_Name         TEXT,
    referent_Project_Version      INTEGER
);
CREATE INDEX ix_Attachable_Referent_referent_Qx_Component_Hexaity ON Attachable_Referent (referent_Qx_Component_Hexaity, referent_Project_Name, referent_Project_Version);

CREATE TABLE Ref_atch_to_Process_Use (
    Attch_RefQx_Comp_Hex     TEXT,
    Attch_RefProject_Name    TEXT,
    Attch_RefProject_Version INTEGER,
    Proc_UseQx_Comp_Hex      TEXT,
    Proc_UseProject_Name     TEXT,
    Proc_UseProject_Version  INTEGER
);
CREATE INDEX ix_Ref_atch_to_Process_Use_Attch_RefQx_Comp_Hex ON Ref_atch_to_Process_Use (Attch_RefQx_Comp_Hex, Attch_RefProject_Name, Attch_RefProject_Version);
CREATE INDEX ix_Ref_atch_to_Process_Use_Proc_UseQx_Comp_Hex ON Ref_atch_to_Process_Use (Proc_UseQx_Comp_Hex, Proc_UseProject_Name, Proc_UseProject_Version);

CREATE TABLE Ref_atch_to_Link (
    Attch_RefQx_Component_Hexaity TEXT,
    Attch_RefProject_Name         TEXT,
    Attch_RefProject_Version      INTEGER,
    Link_Qx_Component_Hexaity     TEXT,
    Link_Project_Name             TEXT,
    Link_Project_Version          INTEGER
);
CREATE INDEX ix_Ref_atch_to_Link_Attch_RefQx_Component_Hexaity ON Ref_atch_to_Link (Attch_RefQx_Component_Hexaity, Attch_RefProject_Name, Attch_RefProject_Version);
CREATE INDEX ix_Ref_atch_to_Link_Link_Qx_Component_Hexaity ON Ref_atch_to_Link (Link_Qx_Component_Hexaity, Link_Project_Name, Link_Project_Version);

CREATE TABLE Ref_atch_to_Junction (
    Attch_RefQx_Component_Hexaity TEXT,
    Attch_RefProject_Name         TEXT,
    Attch_RefProject_Version      INTEGER,
    JunctionQx_Component_Hexaity  TEXT,
    JunctionProject_Name          TEXT,
    JunctionProject_Version       INTEGER
);
CREATE INDEX ix_Ref_atch_to_Junction_Attch_RefQx_Component_Hexaity ON Ref_atch_to_Junction (Attch_RefQx_Component_Hexaity, Attch_RefProject_Name, Attch_RefProject_Version);
CREATE INDEX ix_Ref_atch_to_Junction_JunctionQx_Component_Hexaity ON Ref_atch_to_Junction (JunctionQx_Component_Hexaity, JunctionProject_Name, JunctionProject_Version);

CREATE TABLE Ref_atch_to_Transition_Arc (
    Attch_RefQx_Component_Hexaity TEXT,
    Attch_RefProject_Name         TEXT,
    Attch_RefProject_Version      INTEGER,
    Trans_ArcQx_Component_Hexaity TEXT,
    Trans_ArcProject_Name         TEXT,
    Trans_ArcProject_Version      INTEGER
);
CREATE INDEX ix_Ref_atch_to_Transition_Arc_Attch_RefQx_Component_Hexaity ON Ref_atch_to_Transition_Arc (Attch_RefQx_Component_Hexaity, Attch_RefProject_Name, Attch_RefProject_Version);
CREATE INDEX ix_Ref_atch_to_Transition_Arc_Trans_ArcQx_Component_Hexaity ON Ref_atch_to_Transition_Arc (Trans_ArcQx_Component_Hexaity, Trans_ArcProject_Name, Trans_ArcProject_Version);

CREATE TABLE Link (
    Link_Type                TEXT,
    is_Qx_Comp_Hex           TEXT,
    is_Project_Name          TEXT,
    is_Project_Version       INTEGER,
    src_for_Qx_Comp_Hex      TEXT,
    src_for_Project_Name     TEXT,
    src_for_Project_Version  INTEGER,
    dest_for_Qx_Comp_Hex     TEXT,
    dest_for_Project_Name    TEXT,
    dest_for_Project_Version INTEGER
);
CREATE INDEX ix_Link_is_Qx_Comp_Hex ON Link (is_Qx_Comp_Hex, is_Project_Name, is_Project_Version);
CREATE INDEX ix_Link_src_for_Qx_Comp_Hex ON Link (src_for_Qx_Comp_Hex, src_for_Project_Name, src_for_Project_Version);
CREATE INDEX ix_Link_dest_for_Qx_Comp_Hex ON Link (dest_for_Qx_Comp_Hex, dest_for_Project_Name, dest_for_Project_Version);

CREATE TABLE Transition_Arc (
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Transition_Arc_Qx_Component_Hexaity ON Transition_Arc (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Description (
    Text_Desc            TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Description_Qx_Component_Hexaity ON Description (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Element_Elaboration (
    is_an_Qx_Component_Hexaity TEXT,
    is_an_Project_Name         TEXT,
    is_an_Project_Version      INTEGER,
    has_Qx_Component_Hexaity   TEXT,
    has_Project_Name           TEXT,
    has_Project_Version        INTEGER
);
CREATE INDEX ix_Element_Elaboration_is_an_Qx_Component_Hexaity ON Element_Elaboration (is_an_Qx_Component_Hexaity, is_an_Project_Name, is_an_Project_Version);
CREATE INDEX ix_Element_Elaboration_has_Qx_Component_Hexaity ON Element_Elaboration (has_Qx_Component_Hexaity, has_Project_Name, has_Project_Version);

CREATE TABLE Object_used_in_Elab (
    Elem_Elab_Qx_Component_Hexaity TEXT,
    Elem_Elab_Project_Name         TEXT,
    Elem_Elab_Project_Version      INTEGER,
    Obj_P_ItemQx_Component_Hexaity TEXT,
    Obj_P_ItemProject_Name         TEXT,
    Obj_P_ItemProject_Version      INTEGER
);
CREATE INDEX ix_Object_used_in_Elab_Elem_Elab_Qx_Component_Hexaity ON Object_used_in_Elab (Elem_Elab_Qx_Component_Hexaity, Elem_Elab_Project_Name, Elem_Elab_Project_Version);
CREATE INDEX ix_Object_used_in_Elab_Obj_P_ItemQx_Component_Hexaity ON Object_used_in_Elab (Obj_P_ItemQx_Component_Hexaity, Obj_P_ItemProject_Name, Obj_P_ItemProject_Version);

CREATE TABLE Statement_used_in_Elab (
    Elem_Elab_Qx_Comp_Hex     TEXT,
    Elem_Elab_Project_Name    TEXT,
    Elem_Elab_Project_Version INTEGER,
    Stmt_Qx_Comp_Hex          TEXT,
    Stmt_Project_Name         TEXT,
    Stmt_Project_Version      INTEGER
);
CREATE INDEX ix_Statement_used_in_Elab_Elem_Elab_Qx_Comp_Hex ON Statement_used_in_Elab (Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, Elem_Elab_Project_Version);
CREATE INDEX ix_Statement_used_in_Elab_Stmt_Qx_Comp_Hex ON Statement_used_in_Elab (Stmt_Qx_Comp_Hex, Stmt_Project_Name, Stmt_Project_Version);

CREATE TABLE Fact_used_in_Elab (
    Elem_Elab_Qx_Comp_Hex     TEXT,
    Elem_Elab_Project_Name    TEXT,
    Elem_Elab_Project_Version INTEGER,
    Fact_Qx_Comp_Hex          TEXT,
    Fact_Project_Name         TEXT,
    Fact_Project_Version      INTEGER
);
CREATE INDEX ix_Fact_used_in_Elab_Elem_Elab_Qx_Comp_Hex ON Fact_used_in_Elab (Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, Elem_Elab_Project_Version);
CREATE INDEX ix_Fact_used_in_Elab_Fact_Qx_Comp_Hex ON Fact_used_in_Elab (Fact_Qx_Comp_Hex, Fact_Project_Name, Fact_Project_Version);

CREATE TABLE Constraint_used_in_Elab (
    Elem_Elab_Qx_Comp_Hex      TEXT,
    Elem_Elab_Project_Name     TEXT,
    Elem_Elab_Project_Version  INTEGER,
    Constraint_Qx_Comp_Hex     TEXT,
    Constraint_Project_Name    TEXT,
    Constraint_Project_Version INTEGER
);
CREATE INDEX ix_Constraint_used_in_Elab_Elem_Elab_Qx_Comp_Hex ON Constraint_used_in_Elab (Elem_Elab_Qx_Comp_Hex, Elem_Elab_Project_Name, Elem_Elab_Project_Version);
CREATE INDEX ix_Constraint_used_in_Elab_Constraint_Qx_Comp_Hex ON Constraint_used_in_Elab (Constraint_Qx_Comp_Hex, Constraint_Project_Name, Constraint_Project_Version);

CREATE TABLE Object_Use (
    Obj_Pool_Item_Hex             TEXT,
    Obj_Pool_Item_Project_Name    TEXT,
    Obj_Pool_Item_Project_Version INTEGER,
    Elem_Use_Hex                  TEXT,
    Elem_Use_Project_Name         TEXT,
    Elem_Use_Project_Version      INTEGER,
    Hex                           TEXT,
    Project_Name                  TEXT,
    Project_Version               INTEGER
);
CREATE INDEX ix_Object_Use_Obj_Pool_Item_Hex ON Object_Use (Obj_Pool_Item_Hex, Obj_Pool_Item_Project_Name, Obj_Pool_Item_Project_Version);
CREATE INDEX ix_Object_Use_Elem_Use_Hex ON Object_Use (Elem_Use_Hex, Elem_Use_Project_Name, Elem_Use_Project_Version);
CREATE INDEX ix_Object_Use_Hex ON Object_Use (Hex, Project_Name, Project_Version);

CREATE TABLE Property_of_Element (
    Dtype_Datatype_Name       TEXT,
    Dtype_Project_Name        TEXT,
    Dtype_Project_Version     INTEGER,
    EL_Hex                    TEXT,
    Prop_Value                TEXT,
    Prop_Use_Name             TEXT,
    Prop_Project_Name         TEXT,
    Prop_Qx_Component_Hexaity TEXT,
    Prop_Project_Version      INTEGER,
    EL_Project_Name           TEXT,
    EL_Project_Version        INTEGER
);
CREATE INDEX ix_Property_of_Element_EL_Hex ON Property_of_Element (EL_Hex, EL_Project_Name, EL_Project_Version);

CREATE TABLE Statement (
    Fact_Constraint      TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Statement_Qx_Component_Hexaity ON Statement (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Fact (
    Fact                 TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Fact_Qx_Component_Hexaity ON Fact (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE "Constraint" (
    "Constraint"         TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Constraint_Qx_Component_Hexaity ON "Constraint" (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Entity (
    Sim_Icon                     TEXT,
    Arrival_Mode                 TEXT,
    Inter_Arrival_Time           TEXT,
    Batch_Size                   TEXT,
    Metrics                      TEXT,
    Arr_Pnt_Qx_Component_Hexaity TEXT,
    Arr_Pnt_Project_Name         TEXT,
    Arr_Pnt_Project_Version      INTEGER,
    Qx_Component_Hexaity         TEXT,
    Project_Name                 TEXT,
    Project_Version              INTEGER
);
CREATE INDEX ix_Entity_Arr_Pnt_Qx_Component_Hexaity ON Entity (Arr_Pnt_Qx_Component_Hexaity, Arr_Pnt_Project_Name, Arr_Pnt_Project_Version);
CREATE INDEX ix_Entity_Qx_Component_Hexaity ON Entity (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Att_of_Witness_Entity (
    Name_of_Att_of_Wit_Ent TEXT,
    Att_Data_Type          TEXT,
    Fixed_Variable_P       TEXT,
    Initial_Value          TEXT,
    Qx_Component_Hexaity   TEXT,
    Project_Name           TEXT,
    Project_Version        INTEGER
);
CREATE INDEX ix_Att_of_Witness_Entity_Qx_Component_Hexaity ON Att_of_Witness_Entity (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Location (
    Sim_Icon             TEXT,
    Batch_Size           TEXT,
    Quantity             TEXT,
    Metrics              TEXT,
    Buffer_Type          TEXT,
    Buffer_Size          TEXT,
    Setup_Used           TEXT,
    Brkdwn_Used          TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Location_Qx_Component_Hexaity ON Location (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Setup (
    Setup_Mode            TEXT,
    Ops_Before_Brkdwn     TEXT,
    Setup_Ops_Btwn_Brkdwn TEXT,
    Time_Btwn_Brkdwn      TEXT,
    Setup_Labor_Rule      TEXT,
    Setup_Description     TEXT,
    Qx_Component_Hexaity  TEXT,
    Project_Name          TEXT,
    Project_Version       INTEGER
);
CREATE INDEX ix_Setup_Qx_Component_Hexaity ON Setup (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Breakdown (
    Brkdwn_Mode          TEXT,
    Setup_After_Brkdwn   TEXT,
    Ops_Btwn_Brkdwn      TEXT,
    Brkdwn_Time          TEXT,
    Repair_Time          TEXT,
    Brkdwn_Labor_Rule    TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Breakdown_Qx_Component_Hexaity ON Breakdown (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Resource (
    Sim_Icon             TEXT,
    Quantity             TEXT,
    Detail_Cost          TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Resource_Qx_Component_Hexaity ON Resource (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Queue (
    Sim_Icon             TEXT,
    Delay_Option         TEXT,
    Min_Delay            TEXT,
    Max_Delay            TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Queue_Qx_Component_Hexaity ON Queue (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Transport (
    Sim_Icon             TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Transport_Qx_Component_Hexaity ON Transport (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Logical_ (
    Sim_Icon             TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Logical__Qx_Component_Hexaity ON Logical_ (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Location_Use (
    Cost                  TEXT,
    Detail_Cost           TEXT,
    Exit_Rule             TEXT,
    Setup_Mode            TEXT,
    Ops_Before_Brkdwn     TEXT,
    Setup_Ops_Btwn_Brkdwn TEXT,
    Time_Btwn_Brkdwn      TEXT,
    Setup_Labor_Rule      TEXT,
    Setup_Description     TEXT,
    Brkdwn_Mode           TEXT,
    Setup_After_Brkdwn    TEXT,
    Ops_Btwn_Brkdwn       TEXT,
    Brkdwn_Time           TEXT,
    Repair_Time           TEXT,
    Brkdwn_Labor_Rule     TEXT,
    Qx_Component_Hexaity  TEXT,
    Project_Name          TEXT,
    Project_Version       INTEGER
);
CREATE INDEX ix_Location_Use_Qx_Component_Hexaity ON Location_Use (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Resource_Use (
    Cost                 TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Resource_Use_Qx_Component_Hexaity ON Resource_Use (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Queue_Use (
    Capacity             TEXT,
    Avail                TEXT,
    Input_Order          TEXT,
    Output_Order         TEXT,
    Detail_Cost          TEXT,
    Cost                 TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Queue_Use_Qx_Component_Hexaity ON Queue_Use (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Entity_Use (
    Cycle_Time           TEXT,
    Labor_Rule           TEXT,
    Arrival_Point_Hex    TEXT,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Entity_Use_Qx_Component_Hexaity ON Entity_Use (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Att_Val_Chg_Wit_Enty_Proc_Use (
    Chg_at_Begin_End       TEXT,
    New_Att_Value          TEXT,
    Name_of_Att_of_Wit_Ent TEXT,
    proc_use_Qx_Comp_Hex   TEXT,
    proc_use_Proj_Name     TEXT,
    proc_use_Proj_Ver      INTEGER,
    Att_Ent_Qx_Comp_Hex    TEXT,
    Att_Ent_Proj_Name      TEXT,
    Att_Ent_Proj_Ver       INTEGER
);
CREATE INDEX ix_Att_Val_Chg_Wit_Enty_Proc_Use_proc_use_Qx_Comp_Hex ON Att_Val_Chg_Wit_Enty_Proc_Use (proc_use_Qx_Comp_Hex, proc_use_Proj_Name, proc_use_Proj_Ver);
CREATE INDEX ix_Att_Val_Chg_Wit_Enty_Proc_Use_Att_Ent_Qx_Comp_Hex ON Att_Val_Chg_Wit_Enty_Proc_Use (Att_Ent_Qx_Comp_Hex, Att_Ent_Proj_Name, Att_Ent_Proj_Ver);

CREATE TABLE Attached_File (
    Atch_Filepath        TEXT,
    File_ID              INTEGER,
    Qx_Component_Hexaity TEXT,
    Project_Name         TEXT,
    Project_Version      INTEGER
);
CREATE INDEX ix_Attached_File_Qx_Component_Hexaity ON Attached_File (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Attached_File_in_Project (
    Atch_Filepath   TEXT,
    File_ID         INTEGER,
    Project_Name    TEXT,
    Project_Version INTEGER
);

CREATE TABLE Object_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    Qx_Component_Hexaity          TEXT,
    Project_Name                  TEXT,
    Project_Version               INTEGER
);
CREATE INDEX ix_Object_Object_Obj_Pool_Qx_Component_Hexaity ON Object_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_Object_Object_Qx_Component_Hexaity ON Object_Object (Qx_Component_Hexaity, Project_Name, Project_Version);

CREATE TABLE Link_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    Link_Qx_Component_Hexaity     TEXT,
    Link_Project_Name             TEXT,
    Link_Project_Version          INTEGER
);
CREATE INDEX ix_Link_Object_Obj_Pool_Qx_Component_Hexaity ON Link_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_Link_Object_Link_Qx_Component_Hexaity ON Link_Object (Link_Qx_Component_Hexaity, Link_Project_Name, Link_Project_Version);

CREATE TABLE Junction_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    Junc_Qx_Component_Hexaity     TEXT,
    Junc_Project_Name             TEXT,
    Junc_Project_Version          INTEGER
);
CREATE INDEX ix_Junction_Object_Obj_Pool_Qx_Component_Hexaity ON Junction_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_Junction_Object_Junc_Qx_Component_Hexaity ON Junction_Object (Junc_Qx_Component_Hexaity, Junc_Project_Name, Junc_Project_Version);

CREATE TABLE OSTN_Diagram_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    OSTN_Dgm_Qx_Component_Hexaity TEXT,
    OSTN_Dgm_Project_Name         TEXT,
    OSTN_Dgm_Project_Version      INTEGER
);
CREATE INDEX ix_OSTN_Diagram_Object_Obj_Pool_Qx_Component_Hexaity ON OSTN_Diagram_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_OSTN_Diagram_Object_OSTN_Dgm_Qx_Component_Hexaity ON OSTN_Diagram_Object (OSTN_Dgm_Qx_Component_Hexaity, OSTN_Dgm_Project_Name, OSTN_Dgm_Project_Version);

CREATE TABLE Scenario_Diagram_Object (
    Obj_Pool_Qx_Component_Hexaity TEXT,
    Obj_Pool_Project_Name         TEXT,
    Obj_Pool_Project_Version      INTEGER,
    Scen_Dgm_Qx_Component_Hexaity TEXT,
    Scen_Dgm_Project_Name         TEXT,
    Scen_Dgm_Project_Version      INTEGER
);
CREATE INDEX ix_Scenario_Diagram_Object_Obj_Pool_Qx_Component_Hexaity ON Scenario_Diagram_Object (Obj_Pool_Qx_Component_Hexaity, Obj_Pool_Project_Name, Obj_Pool_Project_Version);
CREATE INDEX ix_Scenario_Diagram_Object_Scen_Dgm_Qx_Component_Hexaity ON Scenario_Diagram_Object (Scen_Dgm_Qx_Component_Hexaity, Scen_Dgm_Project_Name, Scen_Dgm_Project_Version);

CREATE TABLE Swim_Lane_CDI (
    Enable          TEXT,
    Label           TEXT,
    Lane_Height     TEXT,
    Line_Style      TEXT,
    Line_Width      TEXT,
    Line_Red        INTEGER,
    Line_Green      INTEGER,
    Line_Blue       INTEGER,
    Char_Format     TEXT,
    Font_Face       TEXT,
    Font_Size       TEXT,
    Font_Red        INTEGER,
    Font_Green      INTEGER,
    Font_Blue       INTEGER,
    Qx_Comp_Hex     TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER
);
CREATE INDEX ix_Swim_Lane_CDI_Qx_Comp_Hex ON Swim_Lane_CDI (Qx_Comp_Hex, Project_Name, Project_Version);

CREATE TABLE Swim_Lane_Vert_CDI (
    Enable          TEXT,
    Label           TEXT,
    Lane_Height     TEXT,
    Line_Style      TEXT,
    Line_Width      TEXT,
    Line_Red        INTEGER,
    Line_Green      INTEGER,
    Line_Blue       INTEGER,
    Char_Format     TEXT,
    Font_Face       TEXT,
    Font_Size       TEXT,
    Font_Red        INTEGER,
    Font_Green      INTEGER,
    Font_Blue       INTEGER,
    Qx_Comp_Hex     TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER
);
CREATE INDEX ix_Swim_Lane_Vert_CDI_Qx_Comp_Hex ON Swim_Lane_Vert_CDI (Qx_Comp_Hex, Project_Name, Project_Version);

CREATE TABLE Linkable_CDI (
    Enable          TEXT,
    Bitmap_Name     TEXT,
    Show_Bitmap     TEXT,
    Name_Pos        TEXT,
    User_Place_Row  TEXT,
    User_Place_Col  TEXT,
    Line_Style      TEXT,
    Line_Width      TEXT,
    Line_Red        INTEGER,
    Line_Green      INTEGER,
    Line_Blue       INTEGER,
    Char_Format     TEXT,
    Font_Face       TEXT,
    Font_Size       TEXT,
    Font_Red        INTEGER,
    Font_Green      INTEGER,
    Font_Blue       INTEGER,
    Qx_Comp_Hex     TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER,
    Qx3_Router_Row  TEXT,
    Qx3_Router_Col  TEXT
);
CREATE INDEX ix_Linkable_CDI_Qx_Comp_Hex ON Linkable_CDI (Qx_Comp_Hex, Project_Name, Project_Version);

CREATE TABLE Link_CDI (
    Enable          TEXT,
    Arrow_Style     TEXT,
    Label           TEXT,
    Line_Style      TEXT,
    Line_Width      TEXT,
    Line_Red        INTEGER,
    Line_Green      INTEGER,
    Line_Blue       INTEGER,
    Char_Format     TEXT,
    Font_Face       TEXT,
    Font_Size       TEXT,
    Font_Red        INTEGER,
    Font_Green      INTEGER,
    Font_Blue       INTEGER,
    Qx_Comp_Hex     TEXT,
    Project_Name    TEXT,
    Project_Version INTEGER
);
CREATE INDEX ix_Link_CDI_Qx_Comp_Hex ON Link_CDI (Qx_Comp_Hex, Project_Name, Project_Version);

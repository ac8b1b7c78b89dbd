-- Ferrowind's template database: the planning tables with the columns the conversions read and
-- write (the published ones and the Qx3_ columns that carry the model back), and the interim
-- tables of the model-to-plan direction. The build runs this file through sqlite3 to make
-- FerrowindTemplate.mdb beside the program; every interim or target database starts as a copy.
--
-- Texts take "" and long texts and compare without regard to case (COLLATE NOCASE), as the
-- desktop database did. Whole numbers are INTEGER, so a numeric text stored there becomes a
-- number. Names the conversions test letter for letter (Misc, Scenario, Num, Qx3_PROC_HEX,
-- Qx3_OBJ_HEX, Qx3_SCENARIO_HEX, Qx3_PROJ_PROPERTY_LIST) are spelled exactly so.

CREATE TABLE MSP_PROJECTS (
    PROJ_ID INTEGER,
    PROJ_NAME TEXT COLLATE NOCASE,
    PROJ_PROP_AUTHOR TEXT COLLATE NOCASE,
    PROJ_PROP_COMPANY TEXT COLLATE NOCASE,
    PROJ_PROP_SUBJECT TEXT COLLATE NOCASE,
    PROJ_CREATION_DATE TEXT COLLATE NOCASE,
    PROJ_LAST_SAVED TEXT COLLATE NOCASE,
    PROJ_DATA_SOURCE TEXT COLLATE NOCASE,
    PROJ_EXT_EDITED INTEGER,
    PROJ_OPT_DEF_FIX_COST_ACCRUAL INTEGER,
    PROJ_OPT_DEF_OVT_RATE DOUBLE,
    PROJ_OPT_DEF_STD_RATE DOUBLE,
    PROJ_OPT_DEF_START_TIME TEXT COLLATE NOCASE,
    Qx3_PROJ_PROPERTY_LIST TEXT COLLATE NOCASE,
    Qx3_PROJ_START_DATE TEXT COLLATE NOCASE,
    Qx3_PROJ_Max_Use_ID INTEGER,
    Qx3_PROJ_Max_Act_ID INTEGER
);

CREATE TABLE MSP_TASKS (
    PROJ_ID INTEGER,
    TASK_UID INTEGER,
    TASK_ID INTEGER,
    TASK_NAME TEXT COLLATE NOCASE,
    TASK_OUTLINE_LEVEL INTEGER,
    TASK_OUTLINE_NUM TEXT COLLATE NOCASE,
    TASK_DUR INTEGER,
    TASK_DUR_FMT INTEGER,
    TASK_HAS_NOTES INTEGER,
    TASK_RTF_NOTES BLOB,
    EXT_EDIT_REF_DATA TEXT COLLATE NOCASE,
    Qx3_PROCOCC_HEX INTEGER,
    Qx3_PROC_HEX INTEGER,
    Qx3_SCENARIO_HEX INTEGER,
    Qx3_PROCOCC_ID INTEGER,
    Qx3_PROCOCC_REF TEXT COLLATE NOCASE,
    Qx3_PROCOCC_FACT_LIST TEXT COLLATE NOCASE,
    Qx3_PROCOCC_CONSTRAINT_LIST TEXT COLLATE NOCASE,
    Qx3_PROCOCC_DURATION TEXT COLLATE NOCASE,
    Qx3_PROCOCC_LABOR_RULE TEXT COLLATE NOCASE,
    Qx3_PROCOCC_SEND_TO_PROJECT INTEGER,
    Qx3_PROCOCC_PROCESSED INTEGER,
    Qx3_PROCOCC_OUTLINE INTEGER,
    Qx3_PROCOCC_P_ORDER TEXT COLLATE NOCASE,
    Qx3_PROCOCC_COLUMN TEXT COLLATE NOCASE,
    Qx3_PROCOCC_ROW TEXT COLLATE NOCASE,
    Qx3_PROCOCC_SSRELS TEXT COLLATE NOCASE,
    Qx3_PROCOCC_FFRELS TEXT COLLATE NOCASE,
    Qx3_PROCOCC_PID INTEGER,
    Qx3_PROCOCC_Brought_Back INTEGER
);

CREATE TABLE MSP_RESOURCES (
    PROJ_ID INTEGER,
    RES_UID INTEGER,
    RES_ID INTEGER,
    RES_NAME TEXT COLLATE NOCASE,
    RES_INITIALS TEXT COLLATE NOCASE,
    RES_MAX_UNITS DOUBLE,
    RES_TYPE INTEGER,
    RES_STD_RATE DOUBLE,
    RES_OVT_RATE DOUBLE,
    Qx3_OBJ_HEX INTEGER,
    Qx3_OBJ_CREATOR TEXT COLLATE NOCASE,
    Qx3_OBJ_DATE_CREATED TEXT COLLATE NOCASE,
    Qx3_OBJ_LAST_MODIFIED TEXT COLLATE NOCASE,
    Qx3_OBJ_GLOSSARY TEXT COLLATE NOCASE,
    Qx3_OBJ_NOTE_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_SOURCE_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_PROPERTY_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_TELLUM_TYPE TEXT COLLATE NOCASE,
    Qx3_OBJ_KALVEX_TYPE TEXT COLLATE NOCASE,
    Qx3_OBJOCC_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_FACT_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_CONSTRAINT_LIST TEXT COLLATE NOCASE,
    Qx3_OBJ_QUANTITY DOUBLE,
    Qx3_OBJ_SEND_TO_PROJECT INTEGER,
    Qx3_OBJ_BROUGHT_BACK INTEGER,
    Qx3_OBJ_ALIAS TEXT COLLATE NOCASE,
    Qx3_OBJ_PID INTEGER
);

CREATE TABLE MSP_ASSIGNMENTS (
    PROJ_ID INTEGER,
    ASSN_UID INTEGER,
    TASK_UID INTEGER,
    RES_UID INTEGER,
    ASSN_UNITS DOUBLE,
    ASSN_WORK DOUBLE,
    EXT_EDIT_REF_DATA TEXT COLLATE NOCASE
);

CREATE TABLE MSP_LINKS (
    PROJ_ID INTEGER,
    LINK_UID INTEGER,
    LINK_PRED_UID INTEGER,
    LINK_SUCC_UID INTEGER,
    LINK_TYPE INTEGER DEFAULT 1,
    EXT_EDIT_REF_DATA TEXT COLLATE NOCASE
);

CREATE TABLE Activity_Pool (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Name TEXT COLLATE NOCASE,
    Creator TEXT COLLATE NOCASE,
    Date_Created TEXT COLLATE NOCASE,
    Last_Modified TEXT COLLATE NOCASE,
    Glossary TEXT COLLATE NOCASE,
    Note_List TEXT COLLATE NOCASE,
    Source_List TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE,
    ID INTEGER,
    Ref TEXT COLLATE NOCASE,
    Object_Occ_List TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_list TEXT COLLATE NOCASE
);

CREATE TABLE Object_Pool (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Name TEXT COLLATE NOCASE,
    Creator TEXT COLLATE NOCASE,
    Date_Created TEXT COLLATE NOCASE,
    Last_Modified TEXT COLLATE NOCASE,
    Glossary TEXT COLLATE NOCASE,
    Note_List TEXT COLLATE NOCASE,
    Source_List TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE,
    Quantity DOUBLE,
    Alias TEXT COLLATE NOCASE,
    Tellum_Type TEXT COLLATE NOCASE,
    Kalvex_Type TEXT COLLATE NOCASE,
    Object_Occ_List TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_List TEXT COLLATE NOCASE,
    Send_to_Project INTEGER DEFAULT 0,
    PID INTEGER,
    Brought_back INTEGER
);

CREATE TABLE Fact_Pool (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Name TEXT COLLATE NOCASE,
    Creator TEXT COLLATE NOCASE,
    Date_Created TEXT COLLATE NOCASE,
    Last_Modified TEXT COLLATE NOCASE,
    Glossary TEXT COLLATE NOCASE,
    Note_List TEXT COLLATE NOCASE,
    Source_List TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE
);

CREATE TABLE Misc (
    Msp_ProjID INTEGER,
    State_Pool TEXT COLLATE NOCASE,
    Property_Pool TEXT COLLATE NOCASE,
    Constraint_Pool TEXT COLLATE NOCASE,
    Note_Pool TEXT COLLATE NOCASE,
    Source_Pool TEXT COLLATE NOCASE,
    Unknown_Pool TEXT COLLATE NOCASE
);

CREATE TABLE Scenario (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Name TEXT COLLATE NOCASE,
    Parent TEXT COLLATE NOCASE,
    Parent_Num INTEGER DEFAULT 0,
    ID INTEGER,
    Type TEXT COLLATE NOCASE,
    Creator TEXT COLLATE NOCASE,
    Revision_Number DOUBLE,
    Review_Status TEXT COLLATE NOCASE,
    Date_Created TEXT COLLATE NOCASE,
    Last_Modified TEXT COLLATE NOCASE,
    Purpose TEXT COLLATE NOCASE,
    Viewpoint TEXT COLLATE NOCASE,
    Context TEXT COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Object_Occ_List TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_List TEXT COLLATE NOCASE,
    Note_List TEXT COLLATE NOCASE,
    Source_List TEXT COLLATE NOCASE,
    Referent_List TEXT COLLATE NOCASE,
    Decomp_rightmost TEXT COLLATE NOCASE,
    Project_Order INTEGER DEFAULT 9999,
    Send_to_Project INTEGER DEFAULT 1
);

CREATE TABLE Activity_in_Scenario (
    Use_Num INTEGER,
    Msp_ProjID INTEGER,
    Scenario_Num INTEGER,
    Process_Num INTEGER,
    Name TEXT COLLATE NOCASE,
    ID INTEGER,
    Ref TEXT COLLATE NOCASE,
    Column TEXT COLLATE NOCASE,
    Row TEXT COLLATE NOCASE,
    Duration TEXT COLLATE NOCASE,
    Labor_Rule TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_List TEXT COLLATE NOCASE,
    outline INTEGER,
    P_Order TEXT COLLATE NOCASE,
    Project_ID INTEGER,
    Send_to_Project INTEGER DEFAULT 1,
    Processed INTEGER DEFAULT 0,
    FFRels TEXT COLLATE NOCASE,
    SSRels TEXT COLLATE NOCASE,
    Brought_back INTEGER,
    Num INTEGER
);

CREATE TABLE Object_in_Activity_in_Scenario (
    Msp_ProjID INTEGER,
    Scenario_Num INTEGER,
    Activity_Num INTEGER,
    Object_Occ_Num INTEGER,
    Object_Name TEXT COLLATE NOCASE,
    Labor_Rule TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE,
    Send_to_Project INTEGER,
    PID INTEGER,
    Qty TEXT COLLATE NOCASE,
    Brought_from_Project INTEGER
);

CREATE TABLE Junctions_in_Scenario (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Scenario_Num INTEGER,
    ID TEXT COLLATE NOCASE,
    Cardinality TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    Date_Created TEXT COLLATE NOCASE,
    Last_Modified TEXT COLLATE NOCASE,
    Column TEXT COLLATE NOCASE,
    Row TEXT COLLATE NOCASE,
    Glossary TEXT COLLATE NOCASE,
    Object_Occ_List TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_List TEXT COLLATE NOCASE,
    Note_List TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE,
    Processed INTEGER DEFAULT 0
);

CREATE TABLE Facts_in_Junction (
    Msp_ProjID INTEGER,
    Scenario_Num INTEGER,
    Junction_Num INTEGER,
    Junction_ID TEXT COLLATE NOCASE,
    Fact_Num INTEGER,
    Fact_Name TEXT COLLATE NOCASE
);

CREATE TABLE Links_in_Scenario (
    Num INTEGER,
    Msp_ProjID INTEGER,
    Scenario_Num INTEGER,
    ID INTEGER,
    Type TEXT COLLATE NOCASE,
    Origin_Num INTEGER,
    Destination_Num INTEGER,
    Origin_Type TEXT COLLATE NOCASE,
    Destination_Type TEXT COLLATE NOCASE,
    Origin_Name TEXT COLLATE NOCASE,
    Destination_Name TEXT COLLATE NOCASE,
    Glossary TEXT COLLATE NOCASE,
    Object_Occ_List TEXT COLLATE NOCASE,
    Fact_List TEXT COLLATE NOCASE,
    Constraint_List TEXT COLLATE NOCASE,
    Property_List TEXT COLLATE NOCASE
);

CREATE TABLE OSTN_List (
    Msp_ProjID INTEGER,
    OSTN_List TEXT COLLATE NOCASE
);

-- The planning tool's placeholder rows (the project summary task and resource 0).
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID) VALUES (0, 0, 0);
INSERT INTO MSP_RESOURCES (PROJ_ID, RES_UID, RES_ID) VALUES (0, 0, 0);

-- The keys the conversions look rows up by.
CREATE INDEX MSP_PROJECTS_ID ON MSP_PROJECTS (PROJ_ID);
CREATE INDEX MSP_TASKS_KEY ON MSP_TASKS (PROJ_ID, TASK_UID);
CREATE INDEX MSP_TASKS_OCC ON MSP_TASKS (Qx3_PROCOCC_HEX);
CREATE INDEX MSP_RESOURCES_KEY ON MSP_RESOURCES (PROJ_ID, RES_UID);
CREATE INDEX MSP_ASSIGNMENTS_KEY ON MSP_ASSIGNMENTS (PROJ_ID, TASK_UID);
CREATE INDEX MSP_LINKS_KEY ON MSP_LINKS (PROJ_ID, LINK_TYPE);
CREATE INDEX Activity_Pool_KEY ON Activity_Pool (Msp_ProjID, Num);
CREATE INDEX Object_Pool_KEY ON Object_Pool (Msp_ProjID, Num);
CREATE INDEX Fact_Pool_KEY ON Fact_Pool (Msp_ProjID, Num);
CREATE INDEX Misc_KEY ON Misc (Msp_ProjID);
CREATE INDEX Scenario_KEY ON Scenario (Msp_ProjID, Num);
CREATE INDEX Activity_in_Scenario_KEY ON Activity_in_Scenario (Msp_ProjID, Scenario_Num, Use_Num);
CREATE INDEX Object_in_Activity_KEY ON Object_in_Activity_in_Scenario (Msp_ProjID, Activity_Num);
CREATE INDEX Junctions_in_Scenario_KEY ON Junctions_in_Scenario (Msp_ProjID, Scenario_Num, Num);
CREATE INDEX Facts_in_Junction_KEY ON Facts_in_Junction (Msp_ProjID, Junction_Num);
CREATE INDEX Links_in_Scenario_KEY ON Links_in_Scenario (Msp_ProjID, Scenario_Num);
CREATE INDEX OSTN_List_KEY ON OSTN_List (Msp_ProjID);

-- The plan read back from an MPX file: its header lines, resources, tasks (in file order) and
-- assignments. The numbers that name tasks and resources are whole numbers here.
CREATE TABLE P_Misc (
    Msp_ProjID INTEGER,
    Header TEXT COLLATE NOCASE
);

CREATE TABLE ProjectRes (
    PID INTEGER,
    Name TEXT COLLATE NOCASE,
    Qty TEXT COLLATE NOCASE,
    Msp_ProjID INTEGER
);

CREATE TABLE ProjectAct (
    PID INTEGER,
    Name TEXT COLLATE NOCASE,
    Msp_ProjID INTEGER,
    Duration TEXT COLLATE NOCASE,
    Outline INTEGER,
    Predecessor TEXT COLLATE NOCASE,
    Text1 INTEGER,
    notes TEXT COLLATE NOCASE,
    Processed INTEGER,
    SelectedForProcessing INTEGER
);

CREATE TABLE ProjectResReqts (
    ActivityPID INTEGER,
    ResourcePID INTEGER,
    Qty TEXT COLLATE NOCASE,
    Msp_ProjID INTEGER,
    ActIdInTlm INTEGER,
    ResName TEXT COLLATE NOCASE,
    ResIdInTlm INTEGER
);

CREATE INDEX ProjectRes_KEY ON ProjectRes (Msp_ProjID, PID);
CREATE INDEX ProjectAct_KEY ON ProjectAct (Msp_ProjID, PID);
CREATE INDEX ProjectResReqts_KEY ON ProjectResReqts (Msp_ProjID, ActivityPID);
-- The look-ups of the translation and the planning writer by a single number or name.
CREATE INDEX Activity_in_Scenario_USE ON Activity_in_Scenario (Msp_ProjID, Use_Num);
CREATE INDEX Scenario_PARENT ON Scenario (Msp_ProjID, Parent_Num);
CREATE INDEX Junctions_in_Scenario_NUM ON Junctions_in_Scenario (Msp_ProjID, Num);
CREATE INDEX Junctions_in_Scenario_ID ON Junctions_in_Scenario (Msp_ProjID, ID);
CREATE INDEX Links_in_Scenario_ORIGIN ON Links_in_Scenario (Msp_ProjID, Origin_Num);
CREATE INDEX Links_in_Scenario_DESTINATION ON Links_in_Scenario (Msp_ProjID, Destination_Num);
CREATE INDEX Links_in_Scenario_DESTINATION_NAME ON Links_in_Scenario (Msp_ProjID, Destination_Name);
CREATE INDEX Object_in_Activity_NAME ON Object_in_Activity_in_Scenario (Msp_ProjID, Object_Name);
CREATE INDEX MSP_TASKS_P_ORDER ON MSP_TASKS (PROJ_ID, Qx3_PROCOCC_P_ORDER);

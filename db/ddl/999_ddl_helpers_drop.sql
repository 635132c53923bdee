-- The DDL helpers of 005_ddl_helpers.sql are not part of the schema.
DROP PROCEDURE XRBQJ_DDL_CREATE_TABLE;
DROP PROCEDURE XRBQJ_DDL_ADD_COLUMN;

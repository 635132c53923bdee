-- Helpers for the DDL files that follow. Several areas read the same accounting
-- tables, so their files create a table or add a column only when it is
-- missing, whatever ran before them. 999_ddl_helpers_drop.sql removes these
-- procedures again: nothing of them stays in the schema.

SET TERM ^ ;

CREATE PROCEDURE XRBQJ_DDL_CREATE_TABLE (TABLE_NAME VARCHAR(63), BODY VARCHAR(2000)) AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABLE_NAME)) THEN
    EXECUTE STATEMENT 'CREATE TABLE ' || TABLE_NAME || ' (' || BODY || ')';
END^

CREATE PROCEDURE XRBQJ_DDL_ADD_COLUMN (TABLE_NAME VARCHAR(63), COLUMN_NAME VARCHAR(63), COLUMN_TYPE VARCHAR(100)) AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = :TABLE_NAME AND RDB$FIELD_NAME = :COLUMN_NAME)) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABLE_NAME || ' ADD ' || COLUMN_NAME || ' ' || COLUMN_TYPE;
END^

SET TERM ; ^

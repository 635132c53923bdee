-- Accounting-system tables and columns read by the annex reports: the chart
-- of accounts with each account's title and nature, the monthly balances of
-- every account per management unit and consolidated, the cash and bank book
-- with its accounts, and the client's city (the cash-balance term). Owned by
-- DWAX in production; only the columns the annex queries name are declared.
--
-- Every table and column is created only when it is missing, so this file may
-- run before or after the other scripts.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  -- Chart of accounts: D_C is the nature, 'D' debit or 'C' credit.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('CONPLA', 'BALCO VARCHAR(20) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA', 'BALCO', 'VARCHAR(20) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA', 'TITCO', 'VARCHAR(100)');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA', 'D_C', 'VARCHAR(1)');
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_CONPLA_BALCO', 'CONPLA', 'BALCO', '');

  -- Monthly balances: one row per account, month and unit. MES 0 holds the
  -- opening balances; UG is the management unit (TIPO_FINAL 'UG') or 0 for the
  -- consolidated balances (TIPO_FINAL 'CO'). Balances are positive on the side
  -- of the account's nature.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('CONPLA_MES', 'BALCO VARCHAR(20) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'BALCO', 'VARCHAR(20) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'MES', 'INTEGER');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'UG', 'INTEGER');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'TIPO_FINAL', 'VARCHAR(2)');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'SALDO_INICIAL', 'NUMERIC(18,2) DEFAULT 0');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'DEBIT', 'NUMERIC(18,2) DEFAULT 0');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'CREDI', 'NUMERIC(18,2) DEFAULT 0');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_MES', 'SALDO_FINAL', 'NUMERIC(18,2) DEFAULT 0');
  -- Read by account, unit and month (the balances before and after a month).
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_CONPLA_MES_CONTA', 'CONPLA_MES', 'BALCO, UG, TIPO_FINAL, MES', '');

  -- Cash and bank book and its accounts (BALCO 3111... are cash accounts).
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('ORDCAI', 'CONTA VARCHAR(16) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('ORDCAI', 'CONTA', 'VARCHAR(16) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('ORDCAI', 'DTLAN', 'DATE');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('ORDCAI', 'DEBIT', 'NUMERIC(15,2) DEFAULT 0');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('ORDCAI', 'CREDI', 'NUMERIC(15,2) DEFAULT 0');
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('DESCON', 'CONTA VARCHAR(16) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('DESCON', 'CONTA', 'VARCHAR(16) NOT NULL');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('DESCON', 'EMPRESA', 'INTEGER');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('DESCON', 'BALCO', 'VARCHAR(20)');

  -- The client's city, printed above the term's signatures.
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CADCLI', 'CID', 'VARCHAR(60)');
END^

SET TERM ; ^

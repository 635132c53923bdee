-- Accounting-system tables and columns read by the treasury layouts (bank and
-- cash book, transfers between accounts and between entities, the bank
-- reconciliation) and by the revenue and ledger layouts (collections per
-- account, the journal's history and sequence, the chart's nature). Owned by
-- DWAX in production; only the columns the layout queries name are declared.
--
-- Every table, column and procedure is created only when it is missing, so
-- this file may run before or after the other scripts.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  -- Bank and cash book: one row per movement of an account.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('ORDCAI',
    'CONTA VARCHAR(16) NOT NULL, DTLAN DATE NOT NULL, DEBIT NUMERIC(15,2) DEFAULT 0, CREDI NUMERIC(15,2) DEFAULT 0, '
    || 'HISTO VARCHAR(120)');
  -- Transfers between the entity's own accounts.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('TRANSFERENCIA',
    'NTRANSF INTEGER NOT NULL, CONTAORIGEM VARCHAR(16) NOT NULL, CONTADESTINO VARCHAR(16) NOT NULL, DTLAN DATE NOT NULL, '
    || 'VALOR NUMERIC(15,2) DEFAULT 0');
  -- Transfers between entities of the municipality, realised.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('TRANSFENTIDADE',
    'TRANSFENTIDADE INTEGER NOT NULL, ENTIDADEORIGEM INTEGER NOT NULL, ENTIDADEDESTINO INTEGER NOT NULL, DTLAN DATE NOT NULL, '
    || 'VALOR NUMERIC(15,2) DEFAULT 0, HISTO VARCHAR(255), CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)');
  -- Transfers between entities planned for the year (STATUS ''À REPASSAR'' = to be passed on).
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('CROTRAN',
    'EMPRESA INTEGER NOT NULL, STATUS VARCHAR(20), TOTAL NUMERIC(15,2) DEFAULT 0');
  -- Items of the bank reconciliation kept by the accounting module; CONCILIA
  -- returns those still open at a date. GRUPO: 0 bank balance, 1-4 pending
  -- items (cheques, deposits, bank debits and credits), 5 book balance.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('CONCILIACAO',
    'CONTA VARCHAR(16) NOT NULL, DTLAN DATE NOT NULL, GRUPO VARCHAR(1) NOT NULL, CHEQN VARCHAR(20), '
    || 'DEBIT NUMERIC(15,2) DEFAULT 0, CREDI NUMERIC(15,2) DEFAULT 0, SALDO NUMERIC(15,2), NOME VARCHAR(60), DTBAIXA DATE');
  -- The chart of accounts in the court's plan (also declared by other scripts).
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_TABLE ('CONPLA_XRB',
    'BALCO VARCHAR(20) NOT NULL, TIPO VARCHAR(1), CONSTRAINT PK_CONPLA_XRB PRIMARY KEY (BALCO)');
END^

EXECUTE BLOCK AS
BEGIN
  -- Journal in the court's chart: event, entry number and history.
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONDIA_XRB', 'EVENTO', 'VARCHAR(5)');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONDIA_XRB', 'SEQUENCIA', 'INTEGER');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONDIA_XRB', 'DISCRI', 'VARCHAR(255)');
  -- Nature of each account of the court's chart: 'D' debit, 'C' credit.
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('CONPLA_XRB', 'D_C', 'VARCHAR(1)');
  -- Revenue: the account that received each collection, and the line's code.
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('RECEIT', 'CONTA', 'VARCHAR(16)');
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('RECDIS', 'CODRE', 'VARCHAR(13)');
  -- Entities: the code at the court.
  EXECUTE PROCEDURE XRBQJ_DDL_ADD_COLUMN ('TABEMPRESA', 'COD_XRB', 'VARCHAR(10)');
END^

EXECUTE BLOCK AS
BEGIN
  -- The book and the reconciliation are read per account and period.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_ORDCAI_CONTA', 'ORDCAI', 'CONTA, DTLAN', '');
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_CONCILIACAO_CONTA', 'CONCILIACAO', 'CONTA, DTLAN', '');
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_TRANSFERENCIA_DTLAN', 'TRANSFERENCIA', 'DTLAN', '');
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_RECEIT_CONTA', 'RECEIT', 'CONTA', '');
  -- Journal entries by their number.
  EXECUTE PROCEDURE XRBQJ_DDL_CREATE_INDEX ('IDX_CONDIA_XRB_SEQUENCIA', 'CONDIA_XRB', 'SEQUENCIA', '');
END^

-- The reconciliation items open at a date given as text DD.MM.YYYY: entered
-- on or before it and not cleared by then.
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'CONCILIA')) THEN
    EXECUTE STATEMENT
      'CREATE PROCEDURE CONCILIA (DATA VARCHAR(10)) '
      || 'RETURNS (CONTA VARCHAR(16), DTLAN DATE, GRUPO VARCHAR(1), CHEQN VARCHAR(20), DEBIT NUMERIC(15,2), '
      || 'CREDI NUMERIC(15,2), SALDO NUMERIC(15,2), NOME VARCHAR(60)) AS '
      || 'DECLARE VARIABLE D DATE; '
      || 'BEGIN '
      || '  D = CAST(:DATA AS DATE); '
      || '  FOR SELECT CONTA, DTLAN, GRUPO, CHEQN, DEBIT, CREDI, SALDO, NOME FROM CONCILIACAO '
      || '      WHERE DTLAN <= :D AND (DTBAIXA IS NULL OR DTBAIXA > :D) ORDER BY CONTA, DTLAN '
      || '      INTO :CONTA, :DTLAN, :GRUPO, :CHEQN, :DEBIT, :CREDI, :SALDO, :NOME DO '
      || '    SUSPEND; '
      || 'END';
END^

SET TERM ; ^

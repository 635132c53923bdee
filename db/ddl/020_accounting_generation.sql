-- Accounting-system tables read by the delivery run's checks and the budget
-- layouts: budget parameters, expenditure lines and commitments, payment
-- orders and their apportionment, revenue lines and collections, and the
-- journal in the court's chart of accounts. Owned by DWAX in production; here
-- for tests and the demo. Layout files add the columns their queries name with
-- ALTER TABLE in their own scripts.

CREATE TABLE PARAMORC (
  LEI               INTEGER,
  DTLEI             DATE,
  PERCE             NUMERIC(7,2),
  LOCAL_PUBLICACAO  VARCHAR(255)
);

-- Expenditure lines ("fichas") of the budget.
CREATE TABLE DESDIS (
  FICHA    INTEGER NOT NULL,
  EMPRESA  INTEGER NOT NULL,
  BALCO    VARCHAR(20),
  EXTRA    VARCHAR(1) DEFAULT 'N',
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- Commitments and their reversals (TPEM: OR ordinary, GL global, ES estimated,
-- AD advance, AN annulment, ...). PKEMP is the commitment's key, given by the
-- database when an insert leaves it out. The *_ANT columns carry the previous
-- year's classification of carried-over commitments.
CREATE TABLE DESPES (
  PKEMP      INTEGER NOT NULL,
  FICHA      INTEGER NOT NULL,
  DATAE      DATE NOT NULL,
  TPEM       VARCHAR(2),
  VADEM      NUMERIC(15,2) DEFAULT 0,
  CODLO_ANT  VARCHAR(7),
  CATEC_ANT  VARCHAR(12),
  CFPRO_ANT  VARCHAR(20),
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);
CREATE INDEX IDX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);
CREATE SEQUENCE GEN_DESPES_PKEMP;

SET TERM ^ ;
CREATE TRIGGER DESPES_PKEMP FOR DESPES ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.PKEMP IS NULL) THEN
    NEW.PKEMP = NEXT VALUE FOR GEN_DESPES_PKEMP;
END^
SET TERM ; ^

CREATE TABLE ORDPAG (
  ORDPG  INTEGER NOT NULL,
  COMP   VARCHAR(1) DEFAULT 'S',
  DTPAG  DATE,
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);
CREATE INDEX IDX_ORDPAG_DTPAG ON ORDPAG (DTPAG);

-- How each payment order is split among the commitments it pays.
CREATE TABLE RATEIO_PAGAMENTO (
  ID     INTEGER NOT NULL,
  ORDPG  INTEGER NOT NULL,
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);
CREATE INDEX IDX_RATEIO_PAGAMENTO_ORDPG ON RATEIO_PAGAMENTO (ORDPG);

-- Revenue lines of the budget.
CREATE TABLE RECDIS (
  FICHA    INTEGER NOT NULL,
  EMPRESA  INTEGER NOT NULL,
  EXTRA    VARCHAR(1) DEFAULT 'N',
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

-- Revenue collected.
CREATE TABLE RECEIT (
  FICHA  INTEGER NOT NULL,
  DTLAN  DATE NOT NULL,
  VAREC  NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IDX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IDX_RECEIT_DTLAN ON RECEIT (DTLAN);

-- Journal in the court's chart of accounts. IE is the kind of entry (1 =
-- opening balances); UG the managing unit, i.e. the entity.
CREATE TABLE CONDIA_XRB (
  DATAE  DATE NOT NULL,
  BALCO  VARCHAR(20) NOT NULL,
  IE     INTEGER,
  UG     INTEGER,
  DEBIT  NUMERIC(15,2) DEFAULT 0,
  CREDI  NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IDX_CONDIA_XRB_DATAE ON CONDIA_XRB (DATAE);
CREATE INDEX IDX_CONDIA_XRB_BALCO ON CONDIA_XRB (BALCO);

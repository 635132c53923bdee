-- Accounting-system tables read by the registry layouts (banks, agencies and
-- accounts, suppliers and partners, organs, units, programmes and actions,
-- monthly totals per managing unit) and by the planning and budget-law
-- layouts (decrees, PPA/LDO registrations, budget lines and their changes,
-- revenue forecast). Owned by DWAX in production; only the columns the
-- layout queries name are declared.

-- Bank agencies; AGENCIA is the agency code as typed ("0012-3").
CREATE TABLE AGENCIA (
  AGENCIA      VARCHAR(10) NOT NULL,
  NOMEAGENCIA  VARCHAR(60),
  CONSTRAINT PK_AGENCIA PRIMARY KEY (AGENCIA)
);

-- Bank and cash accounts. BALCO is the account's code in the accounting
-- chart (3111 cash, 3112/3113 current, 3114 investment, 3121 ...), BALCO_XRB
-- its code in the court's chart. DTLAN is the opening moment.
CREATE TABLE DESCON (
  CONTA         VARCHAR(16) NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  BANCO         VARCHAR(3),
  AGENCIA       VARCHAR(10),
  BALCO         VARCHAR(20),
  BALCO_XRB     VARCHAR(20),
  DTLAN         TIMESTAMP,
  DATA_ENCERRA  DATE,
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- The journal names the bank account of each entry.
ALTER TABLE CONDIA_XRB ADD CONTA VARCHAR(16);
CREATE INDEX IDX_CONDIA_XRB_CONTA ON CONDIA_XRB (CONTA);

-- Suppliers (and every other person the accounting system pays). INSMF is
-- the CPF or CNPJ with its mask; CODTIP '01' legal person, '02' natural person.
CREATE TABLE DESFOR (
  CODIF            INTEGER NOT NULL,
  INSMF            VARCHAR(20),
  CODTIP           VARCHAR(2),
  TIPO_EMPRESA     VARCHAR(80),
  NACIONALIDADE    VARCHAR(15),
  NOME             VARCHAR(80),
  ENDER            VARCHAR(80),
  COMPL            VARCHAR(40),
  CEPCI            VARCHAR(50),
  UF               VARCHAR(2),
  CEP              VARCHAR(10),
  TELEF            VARCHAR(20),
  FAX              VARCHAR(20),
  EMAIL            VARCHAR(80),
  SIMPLESNACIONAL  VARCHAR(1),
  DTCAD            DATE,
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);
CREATE INDEX IDX_DESFOR_DTCAD ON DESFOR (DTCAD);

-- Partners of a supplier, each a supplier row of its own.
CREATE TABLE DESFOR_SOCIOS (
  CODIF          INTEGER NOT NULL,
  CODIF_SOCIO    INTEGER NOT NULL,
  DT_JUNTACOMER  DATE
);
CREATE INDEX IDX_DESFOR_SOCIOS_CODIF ON DESFOR_SOCIOS (CODIF);

-- Procurement processes, numbered "NNNN/YY" within their year; DTENVIO_XRB
-- is the day they were sent to the court.
CREATE TABLE CADLIC (
  NUMLIC       VARCHAR(10) NOT NULL,
  DTENVIO_XRB  DATE,
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);
CREATE INDEX IDX_CADLIC_DTENVIO_XRB ON CADLIC (DTENVIO_XRB);

-- Participants of a procurement.
CREATE TABLE PROLIC (
  NUMLIC  VARCHAR(10) NOT NULL,
  CODIF   INTEGER NOT NULL
);
CREATE INDEX IDX_PROLIC_NUMLIC ON PROLIC (NUMLIC);
CREATE INDEX IDX_PROLIC_CODIF ON PROLIC (CODIF);

-- Documents of a procurement; NUMERO is the supplier the document names.
CREATE TABLE DOCUMENTOS_RTF (
  NUMLIC  VARCHAR(10) NOT NULL,
  NUMERO  INTEGER
);
CREATE INDEX IDX_DOCUMENTOS_RTF_NUMLIC ON DOCUMENTOS_RTF (NUMLIC);

-- Budget units of the organs. CODLO is organ and unit as the accounting
-- system codes them; LEI_NUMERO is the law that created the unit.
CREATE TABLE TABUNIDADE (
  ORGAO       VARCHAR(2) NOT NULL,
  UNIDADE     VARCHAR(2) NOT NULL,
  CODLO       VARCHAR(7),
  NOME        VARCHAR(60),
  LEI_NUMERO  INTEGER,
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (ORGAO, UNIDADE)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA  VARCHAR(4) NOT NULL,
  NOME      VARCHAR(120),
  OBJETIVO  BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- Projects, activities and special operations. TIPO '1' project, '2'
-- activity; UNIDADE_QJ is the court's unit of measure of the indicator.
CREATE TABLE TABPROJATIV (
  PROJATIV    VARCHAR(4) NOT NULL,
  TIPO        VARCHAR(1),
  NOME        VARCHAR(120),
  UNIDADE_QJ  VARCHAR(2),
  INDICADOR   VARCHAR(255),
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- The budget as approved: one row per appropriation line ("ficha").
CREATE TABLE DESORC (
  FICHA       INTEGER NOT NULL,
  EMPRESA     INTEGER NOT NULL,
  ORGAO       VARCHAR(2),
  UNIDADE     VARCHAR(2),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  PROGRAMA    VARCHAR(4),
  PROJATIV    VARCHAR(4),
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  DOTAC       NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

-- Classification of every expenditure line, also of those created during the
-- year (DOTAC 0). CREDITO is the kind of additional credit ('SU', 'ES', 'EX').
ALTER TABLE DESDIS ADD ORGAO VARCHAR(2);
ALTER TABLE DESDIS ADD UNIDADE VARCHAR(2);
ALTER TABLE DESDIS ADD FUNCAO VARCHAR(2);
ALTER TABLE DESDIS ADD SUBFUNCAO VARCHAR(3);
ALTER TABLE DESDIS ADD PROGRAMA VARCHAR(4);
ALTER TABLE DESDIS ADD PROJATIV VARCHAR(4);
ALTER TABLE DESDIS ADD CATEGORIA VARCHAR(1);
ALTER TABLE DESDIS ADD GRUPO VARCHAR(1);
ALTER TABLE DESDIS ADD MODALIDADE VARCHAR(2);
ALTER TABLE DESDIS ADD ELEMENTO VARCHAR(2);
ALTER TABLE DESDIS ADD DESDOBRO VARCHAR(2);
ALTER TABLE DESDIS ADD DOTAC NUMERIC(15,2) DEFAULT 0;
ALTER TABLE DESDIS ADD CREDITO VARCHAR(2);

-- Economic classification of each commitment.
ALTER TABLE DESPES ADD CATEGORIA VARCHAR(1);
ALTER TABLE DESPES ADD GRUPO VARCHAR(1);
ALTER TABLE DESPES ADD MODALIDADE VARCHAR(2);
ALTER TABLE DESPES ADD ELEMENTO VARCHAR(2);

-- Decrees that open credits; LEI/DTLEI is the authorising law.
CREATE TABLE CADDECRETO (
  DECRETO  INTEGER NOT NULL,
  DTLAN    DATE,
  LEI      INTEGER,
  DTLEI    DATE,
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- Changes of the appropriation lines. IE is the kind of change (1
-- supplementary, 2 special, 4 extraordinary, 3/5 other sources, 8/9 budget
-- law reallocations); VALOR is negative for reductions.
CREATE TABLE DESALD (
  FICHA    INTEGER NOT NULL,
  DTLAN    DATE NOT NULL,
  DECRETO  INTEGER,
  IE       INTEGER,
  VALOR    NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IDX_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX IDX_DESALD_DTLAN ON DESALD (DTLAN);
CREATE INDEX IDX_DESALD_DECRETO ON DESALD (DECRETO);

-- Revenue code of each revenue line, masked as 9999.99.99.99.
ALTER TABLE RECDIS ADD CODRE VARCHAR(13);

-- The revenue budget per entity and code.
CREATE TABLE RECORC (
  FICHA    INTEGER,
  EMPRESA  INTEGER NOT NULL,
  CODRE    VARCHAR(13) NOT NULL
);
CREATE INDEX IDX_RECORC_CODRE ON RECORC (CODRE);

-- Revenue forecast per code: the year's total and its monthly split.
CREATE TABLE PREREC (
  CODRE       VARCHAR(13) NOT NULL,
  TOTAL       NUMERIC(15,2) DEFAULT 0,
  VJANEIRO    NUMERIC(15,2) DEFAULT 0,
  VFEVEREIRO  NUMERIC(15,2) DEFAULT 0,
  VMARCO      NUMERIC(15,2) DEFAULT 0,
  VABRIL      NUMERIC(15,2) DEFAULT 0,
  VMAIO       NUMERIC(15,2) DEFAULT 0,
  VJUNHO      NUMERIC(15,2) DEFAULT 0,
  VJULHO      NUMERIC(15,2) DEFAULT 0,
  VAGOSTO     NUMERIC(15,2) DEFAULT 0,
  VSETEMBRO   NUMERIC(15,2) DEFAULT 0,
  VOUTUBRO    NUMERIC(15,2) DEFAULT 0,
  VNOVEMBRO   NUMERIC(15,2) DEFAULT 0,
  VDEZEMBRO   NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IDX_PREREC_CODRE ON PREREC (CODRE);

-- Plan and guideline registrations: the PPA law (MODULO 'PPA'), the LDO law
-- ('LDO') and their alteration laws (TIPO_LANC 'AL'/'IN', in force from
-- DTINIALT). LEI is kept as the accounting system types it.
CREATE TABLE PPA_CADASTRO (
  CODLEI     INTEGER NOT NULL,
  MODULO     VARCHAR(3) NOT NULL,
  TIPO_LANC  VARCHAR(2) NOT NULL,
  LEI        VARCHAR(10),
  DTLEI      DATE,
  DTAPROV    DATE,
  ANOINI     INTEGER,
  DTINIALT   DATE,
  EMPRESA    INTEGER,
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- Programmes of the plan. PPA/LDO flag the plans the programme belongs to;
-- TIPO_LANC 'NV' original, 'IN' included by an alteration law (CODLEI).
CREATE TABLE PPA_PROGRAMA (
  CODPROG     INTEGER NOT NULL,
  CODLEI      INTEGER,
  PROGRAMA    VARCHAR(4),
  PPA         VARCHAR(1),
  LDO         VARCHAR(1),
  JUSTIF      VARCHAR(255),
  CODLEI_LDO  INTEGER,
  TIPO_LANC   VARCHAR(2),
  CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

-- Alterations of programmes ('EX' excluded, 'AL' altered) by a law.
CREATE TABLE PPA_PROGALT (
  CODPROG   INTEGER NOT NULL,
  CODLEI    INTEGER NOT NULL,
  SITUACAO  VARCHAR(2)
);

-- Actions of the plan with their financial (ANOn) and physical (METAn)
-- targets for the four plan years.
CREATE TABLE PPA_ACOES (
  CODACAO    INTEGER NOT NULL,
  CODPROG    INTEGER NOT NULL,
  CODLEI     INTEGER,
  EMPRESA    INTEGER NOT NULL,
  ORGAO      VARCHAR(2),
  UNIDADE    VARCHAR(2),
  FUNCAO     VARCHAR(2),
  SUBFUNCAO  VARCHAR(3),
  PROJATIV   VARCHAR(4),
  TIPO_LANC  VARCHAR(2),
  ANO1       NUMERIC(15,2) DEFAULT 0,
  ANO2       NUMERIC(15,2) DEFAULT 0,
  ANO3       NUMERIC(15,2) DEFAULT 0,
  ANO4       NUMERIC(15,2) DEFAULT 0,
  META1      NUMERIC(15,2) DEFAULT 0,
  META2      NUMERIC(15,2) DEFAULT 0,
  META3      NUMERIC(15,2) DEFAULT 0,
  META4      NUMERIC(15,2) DEFAULT 0,
  CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODACAO)
);
CREATE INDEX IDX_PPA_ACOES_CODPROG ON PPA_ACOES (CODPROG);

-- Alterations of actions by a law: 'EX' excludes the action, 'AL' adds the
-- amounts to its targets.
CREATE TABLE PPA_ACAOALT (
  CODACAO   INTEGER NOT NULL,
  CODPROG   INTEGER NOT NULL,
  CODLEI    INTEGER NOT NULL,
  SITUACAO  VARCHAR(2),
  ANO1      NUMERIC(15,2) DEFAULT 0,
  ANO2      NUMERIC(15,2) DEFAULT 0,
  ANO3      NUMERIC(15,2) DEFAULT 0,
  ANO4      NUMERIC(15,2) DEFAULT 0,
  META1     NUMERIC(15,2) DEFAULT 0,
  META2     NUMERIC(15,2) DEFAULT 0,
  META3     NUMERIC(15,2) DEFAULT 0,
  META4     NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IDX_PPA_ACAOALT_CODACAO ON PPA_ACAOALT (CODACAO);

-- Settings of the planning module; LDO_ZERO 'S' sends LDO actions without targets.
CREATE TABLE PPA_PARAMETRO (
  LDO_ZERO  VARCHAR(1)
);

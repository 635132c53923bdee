-- Councils, pension scheme, internal control and responsible persons of a
-- small municipality for their layout tests: year 2012, the prefeitura (1)
-- and the câmara (2), rows as the entry forms store them (coded choices as
-- the whole item text). Each row is here for a rule; the comments say which.

INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', '2012', 1);
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL');

-- Laws: 12 belongs to the câmara only.
INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO) VALUES (1, 30, '3-Municipal', '22-Conselhos', '2009-04-01');
INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO) VALUES (1, 40, '3-Municipal', '22-Conselhos', '2012-01-01');
INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO) VALUES (2, 12, '3-Municipal', '22-Conselhos', '2011-02-02');

-- Councils. 1 started before the year (initial load); 2 in March under the
-- câmara's law; 3 is the câmara's, without law; 4 started on 1 January
-- (Mensal of January, not the initial load), its type cut to the column.
INSERT INTO XRBQJ_CONSMUNIC VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', 30, '2009');
INSERT INTO XRBQJ_CONSMUNIC VALUES (1, '04-Saúde', '04-Deliberativo', '2012-03-15', 12, '2011');
INSERT INTO XRBQJ_CONSMUNIC VALUES (2, '16-Fundeb', '02-Curador', '2012-03-20', NULL, '2012');
INSERT INTO XRBQJ_CONSMUNIC VALUES (1, '07-Direitos da criança e do ad', '03-Administrativo', '2012-01-01', 40, '2012');

-- Members, selected by their council's start date: the second of council 1
-- was appointed in 2012 and still goes only with the initial load.
INSERT INTO XRBQJ_CONSMEMBRO VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', '123', '529.982.247-25', 'MARIA APARECIDA SOUZA',
  '3-Presidente', '2013-12-31', 'PAIS DE ALUNOS', '1-Decreto', '2010-05-20');
INSERT INTO XRBQJ_CONSMEMBRO VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', '45', '111.444.777-35', 'JOSE CARLOS LIMA',
  '1-Membro Designado', NULL, 'PROFESSORES', '2-Portaria', '2012-03-01');
INSERT INTO XRBQJ_CONSMEMBRO VALUES (1, '04-Saúde', '04-Deliberativo', '2012-03-15', '7', '390.533.447-05', 'ANA PAULA ROCHA',
  '2-Membro Representante', '2014-03-15', 'USUARIOS DO SUS', '2-Portaria', '2012-03-16');
INSERT INTO XRBQJ_CONSMEMBRO VALUES (1, '04-Saúde', '04-Deliberativo', '2012-03-15', '8', '123.456.789-09', 'PEDRO HENRIQUE DIAS',
  '1-Membro Designado', '2014-03-15', 'SECRETARIA DE SAUDE', '1-Decreto', '2012-03-16');
INSERT INTO XRBQJ_CONSMEMBRO VALUES (2, '16-Fundeb', '02-Curador', '2012-03-20', '9', '987.654.321-00', 'LUCIA MENDES',
  '3-Presidente', '2014-03-20', 'VEREADORES', '2-Portaria', '2012-03-21');

-- Meetings: three of the prefeitura in March (numbered in query order),
-- one of the câmara in March, one in April.
INSERT INTO XRBQJ_CONSREUNIAO VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', '2012-03-05', '2-Ordinárias');
INSERT INTO XRBQJ_CONSREUNIAO VALUES (2, '16-Fundeb', '02-Curador', '2012-03-20', '2012-03-28', '1-Extraordinária');
INSERT INTO XRBQJ_CONSREUNIAO VALUES (1, '04-Saúde', '04-Deliberativo', '2012-03-15', '2012-03-20', '1-Extraordinária');
INSERT INTO XRBQJ_CONSREUNIAO VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', '2012-03-26', '2-Ordinárias');
INSERT INTO XRBQJ_CONSREUNIAO VALUES (1, '01-Educação', '01-Fiscal', '2010-05-10', '2012-04-02', '2-Ordinárias');

-- Pension benefits and contribution rates (January only); the last benefit
-- names the câmara's law.
INSERT INTO XRBQJ_PREVBENEFICIO VALUES (1, '01-Salário Família', 30, '2009');
INSERT INTO XRBQJ_PREVBENEFICIO VALUES (2, '02-Salário Maternidade', 12, '2011');
INSERT INTO XRBQJ_PREVBENEFICIO VALUES (1, '41-Assistência Pré - Escolar', 12, '2011');
INSERT INTO XRBQJ_PREVCONTRIBUICAO VALUES (1, '1-Patronal', 30, '2009', 11);
INSERT INTO XRBQJ_PREVCONTRIBUICAO VALUES (1, '2-Servidor', 30, '2009', 11.5);

-- Expenses, payroll and resources by month item, no year; types cut to the column.
INSERT INTO XRBQJ_PREVDESPESA VALUES (1, '03-Outros Benef. Previdênciari', '03-Março', 1500.75);
INSERT INTO XRBQJ_PREVDESPESA VALUES (1, '10-Pagto. Pessoal Vinculados a', '03-Março', 200);
INSERT INTO XRBQJ_PREVDESPESA VALUES (1, '01-Proventos', '04-Abril', 300);
INSERT INTO XRBQJ_PREVDESPESA VALUES (2, '04-Despesa Administrativa', '03-Março', 50);
INSERT INTO XRBQJ_PREVFOLHA VALUES (1, '0001001', '3-Previdência Social', '1-Servidor', '03-Março', 45000);
INSERT INTO XRBQJ_PREVFOLHA VALUES (1, '0001001', '3-Previdência Social', '3-Pensionista', '04-Abril', 5000);
INSERT INTO XRBQJ_PREVRECURSO VALUES (1, '0001001', '3-Previdência Social', '2-Patronal', '2012-03-10', '03-Março', 9000.4);

-- Remuneration: the initial load's row, March's under the câmara's law, a
-- row of March of another year and one whose law was kept empty.
INSERT INTO XRBQJ_REMRESP VALUES (1, '99', '2012', '30', '2009-04-01', 1, '01', '2009-05-01', 15000);
INSERT INTO XRBQJ_REMRESP VALUES (2, '03', '2012', '12', '2011-02-02', 1, '02', '2012-03-01', 8000.5);
INSERT INTO XRBQJ_REMRESP VALUES (3, '03', '2011', '30', '2009-04-01', 1, '01', '2011-03-01', 14000);
INSERT INTO XRBQJ_REMRESP VALUES (4, '04', '2012', '', NULL, 1, '03', '2012-04-01', 9000);

-- Internal-control rules: 7 registered on 1 January (initial load and
-- January), 8 in March, 9 of the câmara in the year before.
INSERT INTO XRBQJ_CINORMAS VALUES (7, 4, 'NORMAS DE LICITACAO', '2012-01-01', 1);
INSERT INTO XRBQJ_CINORMAS VALUES (8, 2, 'ROTINAS CONTABEIS', '2012-03-05', 1);
INSERT INTO XRBQJ_CINORMAS VALUES (9, 1, 'PLANEJAMENTO', '2011-06-01', 2);

-- The plan: initial load and March.
INSERT INTO XRBQJ_CIPLANO VALUES (1, 4, '99', '2012', 10, 1);
INSERT INTO XRBQJ_CIPLANO VALUES (2, 4, '03', '2012', 25.5, 1);
INSERT INTO XRBQJ_CIPLANO VALUES (3, 3, '03', '2012', 100, 2);

-- The system: instituted by law 30 (initial load), not instituted in the
-- câmara, and March's under the câmara's law.
INSERT INTO XRBQJ_SCI VALUES (1, 'SIM', '99', '2012', '1', '30', '2009-04-01', 1);
INSERT INTO XRBQJ_SCI VALUES (2, 'NÃO', '99', '2012', NULL, NULL, NULL, 2);
INSERT INTO XRBQJ_SCI VALUES (3, 'SIM', '03', '2012', '2', '12', '2011-02-02', 1);

-- Responsible persons: M001 starts and ends an activity in March, M002
-- starts in April, M003 has no period in 2012.
INSERT INTO XRBQJ_RESP VALUES ('M001', 'ANA BEATRIZ COSTA', '1234567 SSP/GO', 'SIM', 'CARLOS COSTA', '111.444.777-35', 'JOAO SILVA',
  'MARIA SILVA', 'RUA 10, 100', 'QD 5 LT 3', 'CENTRO', '76600-000', '(64)3321-1000', '(64)99999-0001', 'ana@municipio.go.gov.br');
INSERT INTO XRBQJ_RESP VALUES ('M002', 'BRUNO ALVES', '7654321 SSP/GO', 'NÃO', NULL, NULL, 'PAULO ALVES', 'RITA ALVES',
  'AV GOIAS, 20', NULL, 'SETOR SUL', '76600-100', NULL, NULL, NULL);
INSERT INTO XRBQJ_RESP VALUES ('M003', 'CARLA DIAS', '5555555 SSP/GO', 'NÃO', NULL, NULL, 'LUIZ DIAS', 'VERA DIAS',
  'RUA 3, 3', NULL, 'CENTRO', '76600-000', NULL, NULL, NULL);
INSERT INTO XRBQJ_RESPATIV VALUES (1, 'M001', '03', '1', '2012-03-01', '02', 'SIM');
INSERT INTO XRBQJ_RESPATIV VALUES (2, 'M001', '03', '2', '2012-03-31', '02', 'NÃO');
INSERT INTO XRBQJ_RESPATIV VALUES (3, 'M002', '04', '1', '2012-04-02', '01', 'NÃO');
INSERT INTO XRBQJ_RESPATIV VALUES (4, 'M003', '04', '1', '2011-01-03', '01', 'SIM');

-- Debt balances by the balance's date: 2 belongs to April's period.
INSERT INTO XRBQJ_RESPDIV VALUES (1, 1, '2012-03-10', 'FINANCIAMENTO IMOBILIARIO', 120000);
INSERT INTO XRBQJ_RESPDIV VALUES (2, 3, '2012-03-20', 'EMPRESTIMO CONSIGNADO', 15000.3);
INSERT INTO XRBQJ_RESPDIV VALUES (3, 1, '2012-05-01', 'CARTAO DE CREDITO', 800);

-- Asset declarations by their period's date: 1 is declared in May for
-- April's period; 2 names a seller the accounting system does not have.
INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', 'IMOBILIARIA BOA VISTA LTDA');
INSERT INTO XRBQJ_RESPBEM VALUES (1, 3, '2012-05-10', 1, 'CASA RESIDENCIAL', '12345', 'CARTORIO DO 1 OFICIO', 'RUA 1, 1', '2010-08-01', 10, 250000);
INSERT INTO XRBQJ_RESPBEM VALUES (2, 1, '2012-03-02', 2, 'AUTOMOVEL', NULL, NULL, NULL, '2011-01-15', 99, 40000);
INSERT INTO XRBQJ_RESPBEM VALUES (3, 1, '2012-03-02', 1, 'LOTE URBANO', '777', NULL, NULL, '2009-02-10', 10, 30000);

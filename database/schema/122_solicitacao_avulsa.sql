-- The batch list reads a company's requests that belong to no batch (entered through the
-- standard or console screens) for a period. They are a small part of the table; without
-- this index the server combines the company/date index with the batch index, whose
-- null entries are most of the table.
create index "IX_SOLICITACAO_COMPRA_AVULSA" on "ZAVIK_MAT"."SOLICITACAO_COMPRA" ("CODIGO_EMPRESA", "DATA")
  where "ID_SOLICITACAO_LOTE" is null;

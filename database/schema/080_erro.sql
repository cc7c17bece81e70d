-- pkg_erro: turns the raw text of a server error, as the client received it, into a
-- message for the user. Understands PostgreSQL's texts ("ERROR:  ..." with DETAIL lines)
-- and Oracle's ("ORA-nnnnn: ..."); tables, columns and rules are named by their comments.

-- Readable name of a table (its comment), else its name in words.
create function "ZAVIK"."PKG_ERRO$ROTULO_TABELA"(p_tabela regclass) returns text
language sql stable as $$
  select coalesce(obj_description(p_tabela, 'pg_class'),
                  initcap(replace(lower(c.relname::text), '_', ' ')))
    from pg_catalog.pg_class c where c.oid = p_tabela
$$;

-- Readable name of a column (its comment), else its name in words.
create function "ZAVIK"."PKG_ERRO$ROTULO_COLUNA"(p_tabela regclass, p_coluna text) returns text
language sql stable as $$
  select coalesce(
    (select col_description(p_tabela, a.attnum) from pg_catalog.pg_attribute a
      where a.attrelid = p_tabela and a.attname = p_coluna and not a.attisdropped),
    initcap(replace(lower(p_coluna), '_', ' ')))
$$;

-- A table named as the server names it: "T", "S"."T", S.T; null when unknown.
create function "ZAVIK"."PKG_ERRO$TABELA"(p_nome text) returns regclass
language plpgsql stable as $$
declare
  v_partes text[] := regexp_split_to_array(replace(coalesce(p_nome, ''), '"', ''), '\.');
begin
  if array_length(v_partes, 1) = 2 then
    return (select c.oid::regclass from pg_catalog.pg_class c
              join pg_catalog.pg_namespace n on n.oid = c.relnamespace
             where n.nspname = v_partes[1] and c.relname = v_partes[2]);
  end if;
  return (select c.oid::regclass from pg_catalog.pg_class c
            join pg_catalog.pg_namespace n on n.oid = c.relnamespace
           where c.relname = v_partes[1] and c.relkind in ('r', 'v', 'p')
             and n.nspname like 'ZAVIK%'
           order by n.nspname limit 1);
end $$;

-- A constraint (or unique index) by name, optionally schema-qualified as Oracle writes it.
create function "ZAVIK"."PKG_ERRO$RESTRICAO"(
  p_nome text, out tabela regclass, out tabela_pai regclass, out colunas text[], out colunas_pai text[],
  out comentario text)
language plpgsql stable as $$
declare
  v_nome text := regexp_replace(replace(coalesce(p_nome, ''), '"', ''), '^.*\.', '');
begin
  select c.conrelid::regclass, nullif(c.confrelid, 0)::regclass,
         array(select a.attname::text from unnest(c.conkey) with ordinality k(attnum, n)
                 join pg_catalog.pg_attribute a on a.attrelid = c.conrelid and a.attnum = k.attnum
                order by k.n),
         array(select a.attname::text from unnest(c.confkey) with ordinality k(attnum, n)
                 join pg_catalog.pg_attribute a on a.attrelid = c.confrelid and a.attnum = k.attnum
                order by k.n),
         obj_description(c.oid, 'pg_constraint')
    into tabela, tabela_pai, colunas, colunas_pai, comentario
    from pg_catalog.pg_constraint c
   where c.conname = v_nome
   order by c.oid limit 1;
  if tabela is null then
    select i.indrelid::regclass,
           array(select a.attname::text from unnest(i.indkey::int2[]) with ordinality k(attnum, n)
                   join pg_catalog.pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
                  order by k.n)
      into tabela, colunas
      from pg_catalog.pg_index i join pg_catalog.pg_class c on c.oid = i.indexrelid
     where c.relname = v_nome
     limit 1;
  end if;
end $$;

-- "Label A, Label B" for the columns of a table.
create function "ZAVIK"."PKG_ERRO$ROTULO_COLUNAS"(p_tabela regclass, p_colunas text[]) returns text
language sql stable as $$
  select string_agg("ZAVIK"."PKG_ERRO$ROTULO_COLUNA"(p_tabela, c), ', ' order by n)
    from unnest(p_colunas) with ordinality u(c, n)
$$;

-- The columns and values of a DETAIL line "Key (A, B)=(1, 2) ...".
create function "ZAVIK"."PKG_ERRO$CHAVE_DETALHE"(p_texto text, out colunas text[], out valores text)
language plpgsql immutable as $$
declare
  v_partes text[] := regexp_match(coalesce(p_texto, ''), 'Key \((.*?)\)=\((.*?)\)( already exists| is (still|not))');
begin
  if v_partes is null then
    return;
  end if;
  colunas := array(select replace(trim(c), '"', '') from unnest(string_to_array(v_partes[1], ',')) c);
  valores := v_partes[2];
end $$;

-- The first Oracle-style error of a text: {code, message up to the next section line}.
create function "ZAVIK"."PKG_ERRO$ORA"(p_texto text) returns text[]
language plpgsql immutable as $$
declare
  v_codigo text := (regexp_match(p_texto, 'ORA-(\d{5}):'))[1];
  v_resto text;
  v_fim integer;
begin
  if v_codigo is null then
    return null;
  end if;
  v_resto := substr(p_texto, strpos(p_texto, 'ORA-' || v_codigo || ':') + 10);
  v_fim := regexp_instr(v_resto, '\r?\n\s*(CONTEXT|DETAIL|HINT|CONTEXTO|DETALHE|DICA|LINE|QUERY|STATEMENT|ORA-\d{5})');
  if v_fim > 0 then
    v_resto := left(v_resto, v_fim - 1);
  end if;
  return array[v_codigo, btrim(v_resto, E' \t\r\n')];
end $$;

create function "ZAVIK"."PKG_ERRO$MENSAGEM_ERRO"(p_texto text) returns varchar
language plpgsql stable as $$
declare
  v_texto text := nullif(btrim(coalesce(p_texto, ''), E' \t\r\n'), '');
  v_principal text;
  v_ora text[];
  v_m text[];
  v_restricao record;
  v_chave record;
  v_tabela regclass;
  v_rotulo text;
begin
  if v_texto is null then
    return null;
  end if;
  -- The primary line: what follows "ERROR:" (or the locale's word), else the first line.
  v_principal := coalesce((regexp_match(v_texto, '(?:ERROR|ERRO|FATAL|PANIC):\s+([^\r\n]*)'))[1],
                          split_part(replace(v_texto, E'\r', ''), E'\n', 1));
  v_ora := "ZAVIK"."PKG_ERRO$ORA"(v_texto);
  v_chave := "ZAVIK"."PKG_ERRO$CHAVE_DETALHE"(v_texto);

  -- Raised by our own server code: its text already speaks to the user.
  if v_ora is not null and v_ora[1] between '20000' and '20999' then
    return nullif(v_ora[2], '');
  end if;

  -- Unique key.
  v_m := coalesce(regexp_match(v_principal, 'duplicate key value violates unique constraint "([^"]+)"'),
                  case when v_ora[1] = '00001' then regexp_match(v_ora[2], '\(([^)]+)\)') end);
  if v_m is not null then
    v_restricao := "ZAVIK"."PKG_ERRO$RESTRICAO"(v_m[1]);
    v_rotulo := coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_restricao.tabela), 'registro');
    return format('Registro duplicado: já existe %s com %s%s.', v_rotulo,
                  case when v_chave.valores is null then 'o mesmo valor de ' else '' end ||
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_COLUNAS"(v_restricao.tabela,
                             coalesce(v_chave.colunas, v_restricao.colunas)), 'esta chave'),
                  coalesce(' = ' || v_chave.valores, ''));
  end if;

  -- Child records exist.
  v_m := regexp_match(v_principal, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
  if v_m is null and v_ora[1] = '02292' then
    v_m := regexp_match(v_ora[2], '\(([^)]+)\)');
    v_m := array[null, v_m[1], null];
  end if;
  if v_m is not null then
    v_restricao := "ZAVIK"."PKG_ERRO$RESTRICAO"(v_m[2]);
    return format('Não é possível excluir ou alterar %s: existem registros de %s ligados a ele.',
                  coalesce('este registro de ' || "ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_restricao.tabela_pai), 'este registro'),
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_restricao.tabela), v_m[3], 'outra tabela'));
  end if;

  -- Parent missing.
  v_m := regexp_match(v_principal, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
  if v_m is null and v_ora[1] = '02291' then
    v_m := regexp_match(v_ora[2], '\(([^)]+)\)');
    v_m := array[null, v_m[1]];
  end if;
  if v_m is not null then
    v_restricao := "ZAVIK"."PKG_ERRO$RESTRICAO"(v_m[2]);
    return format('%s%s não está cadastrado em %s. Verifique o código informado.',
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_COLUNAS"(v_restricao.tabela_pai, v_restricao.colunas_pai), 'O código informado'),
                  coalesce(' ' || v_chave.valores, ''),
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_restricao.tabela_pai), 'seu cadastro'));
  end if;

  -- Required column.
  v_m := regexp_match(v_principal, 'null value in column "([^"]+)" of relation "([^"]+)"');
  if v_m is not null then
    v_tabela := "ZAVIK"."PKG_ERRO$TABELA"(v_m[2]);
  elsif v_ora[1] in ('01400', '01407') then
    v_m := regexp_match(v_ora[2], '\("([^"]+)"\."([^"]+)"\."([^"]+)"\)');
    if v_m is not null then
      v_tabela := "ZAVIK"."PKG_ERRO$TABELA"(v_m[1] || '.' || v_m[2]);
      v_m := array[v_m[3], v_m[2]];
    end if;
  end if;
  if v_m is not null then
    return format('Campo obrigatório não informado: %s (%s).',
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_COLUNA"(v_tabela, v_m[1]), initcap(replace(lower(v_m[1]), '_', ' '))),
                  coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_tabela), initcap(replace(lower(v_m[2]), '_', ' '))));
  end if;

  -- Check rule: its comment says what it demands.
  v_m := regexp_match(v_principal, 'violates check constraint "([^"]+)"');
  if v_m is null and v_ora[1] = '02290' then
    v_m := regexp_match(v_ora[2], '\(([^)]+)\)');
  end if;
  if v_m is not null then
    v_restricao := "ZAVIK"."PKG_ERRO$RESTRICAO"(v_m[1]);
    return coalesce(v_restricao.comentario,
                    format('Valor inválido em %s (regra %s).',
                           coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_restricao.tabela), 'registro'),
                           regexp_replace(v_m[1], '^.*\.', '')));
  end if;

  -- Value too large.
  v_m := regexp_match(v_principal, 'value too long for type character(?: varying)?\((\d+)\)');
  if v_m is not null then
    return format('Valor maior que o permitido: o campo aceita no máximo %s caracteres.', v_m[1]);
  end if;
  if v_ora[1] = '12899' then
    v_m := regexp_match(v_ora[2], '"([^"]+)"\."([^"]+)"\."([^"]+)" \(actual: (\d+), maximum: (\d+)\)');
    if v_m is not null then
      v_tabela := "ZAVIK"."PKG_ERRO$TABELA"(v_m[1] || '.' || v_m[2]);
      return format('Valor maior que o permitido para o campo %s de %s: %s caracteres, máximo %s.',
                    "ZAVIK"."PKG_ERRO$ROTULO_COLUNA"(v_tabela, v_m[3]),
                    coalesce("ZAVIK"."PKG_ERRO$ROTULO_TABELA"(v_tabela), initcap(replace(lower(v_m[2]), '_', ' '))),
                    v_m[4], v_m[5]);
    end if;
    return 'Valor maior que o permitido para o campo.';
  end if;
  if v_principal ~ 'numeric field overflow' or v_ora[1] = '01438' then
    v_m := regexp_match(v_texto, 'precision (\d+), scale (\d+)');
    return 'Valor numérico maior que o permitido para o campo' ||
           case when v_m is not null then format(' (até %s dígitos inteiros)', v_m[1]::int - v_m[2]::int) else '' end
           || '.';
  end if;

  -- Other classes the user can act on.
  v_m := regexp_match(v_principal, 'permission denied for (?:table|relation|view|sequence|function|schema) (\S+)');
  if v_m is not null or v_ora[1] = '01031' then
    return 'Usuário sem permissão para esta operação' || coalesce(' (' || v_m[1] || ')', '') || '.';
  end if;
  if v_principal ~ 'could not obtain lock|canceling statement due to lock timeout' or v_ora[1] = '00054' then
    return 'O registro está em uso por outro usuário. Tente novamente em instantes.';
  end if;
  if v_principal ~ 'deadlock detected' or v_ora[1] = '00060' then
    return 'Conflito com a operação de outro usuário. Repita a operação.';
  end if;
  v_m := regexp_match(v_principal, 'invalid input syntax for type (?:numeric|integer|bigint|smallint|double precision|real): "([^"]*)"');
  if v_m is not null or v_ora[1] = '01722' then
    return 'Número inválido' || coalesce(': "' || v_m[1] || '"', '') || '.';
  end if;
  if v_principal ~ 'invalid input syntax for type (date|timestamp)|date/time field value out of range'
     or v_ora[1] in ('01843', '01847', '01858', '01861') then
    return 'Data inválida.';
  end if;
  if v_principal ~ 'division by zero' or v_ora[1] = '01476' then
    return 'Divisão por zero.';
  end if;
  if v_texto ~* 'server closed the connection|no connection to the server|terminating connection'
     or v_ora[1] in ('03113', '03114', '03135') then
    return 'A conexão com o banco de dados foi perdida. Conecte-se novamente.';
  end if;

  -- Anything else: the server's own words, or the text itself when it is not a server error.
  if v_ora is not null then
    return format('Erro no banco de dados (ORA-%s): %s', v_ora[1], v_ora[2]);
  end if;
  if v_texto ~ '(ERROR|ERRO|FATAL|PANIC):' then
    return 'Erro no banco de dados: ' || v_principal;
  end if;
  return v_texto;
exception when others then
  -- Never fail the error presenter: the raw text is better than nothing.
  return v_texto;
end $$;

comment on constraint "CK_SOLICITACAO_COMPRA_QUANTIDADE" on "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  is 'A quantidade da solicitação deve ser maior que zero.';
comment on constraint "CK_SOLICITACAO_COMPRA_APROVADO" on "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  is 'Situação de aprovação inválida: use P (aguardando), S (aprovada) ou N (reprovada).';
comment on constraint "CK_SOLICITACAO_COMPRA_TIPO" on "ZAVIK_MAT"."SOLICITACAO_COMPRA"
  is 'Tipo de solicitação inválido: use 1 (Estoque) ou 2 (Aplicação Direta).';
comment on constraint "CK_SOLICITACAO_LOTE_TIPO" on "ZAVIK_MAT"."SOLICITACAO_LOTE"
  is 'Tipo de solicitação inválido: use 1 (Estoque) ou 2 (Aplicação Direta).';
comment on constraint "CK_MOVIMENTO_ESTOQUE_QUANTIDADE" on "ZAVIK_MAT"."MOVIMENTO_ESTOQUE"
  is 'A quantidade movimentada deve ser maior que zero.';
comment on constraint "CK_ESTOQUE_MINIMO_MAXIMO" on "ZAVIK_MAT"."ESTOQUE"
  is 'O estoque máximo não pode ser menor que o estoque mínimo.';

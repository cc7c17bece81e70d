-- Saves of the lines of one batch take turns. The posting rules of a line compare it with
-- the batch's first saved line; two users saving the first lines of one batch at the same
-- moment would both find none and leave a batch of mixed types or approval rules. The save
-- locks the batch row first, inside its transaction, and keeps the lock until it commits
-- or rolls back.
--
-- A user waits at most P_ESPERA_SEGUNDOS for the save in progress, then reads why: a screen
-- that does not answer is worse than a message. The session's own lock_timeout comes back
-- once the lock is held, so that the rest of the save runs as before.
create function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$TRAVA_LOTE"(
  p_id_solicitacao_lote numeric, p_espera_segundos numeric default 5)
returns void language plpgsql as $$
declare
  v_anterior text := current_setting('lock_timeout');
begin
  if p_id_solicitacao_lote is null then
    return;
  end if;
  perform set_config('lock_timeout', (greatest(p_espera_segundos, 0) * 1000)::bigint::text || 'ms', true);
  begin
    perform 1 from "ZAVIK_MAT"."SOLICITACAO_LOTE" l
     where l."ID_SOLICITACAO_LOTE" = p_id_solicitacao_lote
       for update;
  exception when lock_not_available then
    perform set_config('lock_timeout', v_anterior, true);
    raise exception 'ORA-20110: Outro usuário está gravando itens do lote de solicitação de compra %. Aguarde alguns instantes e grave novamente.',
      p_id_solicitacao_lote
      using errcode = 'P0001';
  end;
  perform set_config('lock_timeout', v_anterior, true);
end
$$;
comment on function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$TRAVA_LOTE"(numeric, numeric) is
  'Trava o lote de solicitação de compra enquanto um item é gravado';
grant execute on function "ZAVIK_MAT"."PKG_SOLICITACAO_COMPRA$TRAVA_LOTE"(numeric, numeric) to "ZAVIK_USER";

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
    <context>
        <name>TF_Consult_Form5</name>
        <message>
            <source>&amp;Localizar</source>
            <translation>F&amp;ind</translation>
        </message>
        <message>
            <source>&amp;Detalhes</source>
            <translation>&amp;Details</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Print</translation>
        </message>
        <message>
            <source>&amp;Gráfico</source>
            <translation>&amp;Chart</translation>
        </message>
    </context>
    <context>
        <name>TF_DetailGrid2</name>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;New</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Add</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>&amp;Modifica</source>
            <translation>&amp;Change</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Data changed. Save the record?</translation>
        </message>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>Delete this record?</translation>
        </message>
    </context>
    <context>
        <name>TF_DetailGrid5</name>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>Delete this record?</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Data changed. Save the record?</translation>
        </message>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;New</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Add</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Save</translation>
        </message>
        <message>
            <source>&amp;Modifica</source>
            <translation>&amp;Change</translation>
        </message>
    </context>
    <context>
        <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
        <message>
            <source>Estoque</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Direct Use</translation>
        </message>
        <message>
            <source>Este campo aceita somente números inteiros.</source>
            <translation>This field takes whole numbers only.</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra</source>
            <translation>Purchase Request Detail</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Request Type</translation>
        </message>
        <message>
            <source>Geral</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Anexos</source>
            <translation>Attachments</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Solicitação</source>
            <translation>Request</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Unidade</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>Família</source>
            <translation>Family</translation>
        </message>
        <message>
            <source>Grupo</source>
            <translation>Group</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Marca</source>
            <translation>Brand</translation>
        </message>
        <message>
            <source>Prev. Entrega</source>
            <translation>Exp. Delivery</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Requester</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Service Order</translation>
        </message>
        <message>
            <source>Observação</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Internal Use</translation>
        </message>
        <message>
            <source>Objeto Custo</source>
            <translation>Cost Object</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Ledger Account</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Commitment</translation>
        </message>
        <message>
            <source>Classificação Consumo</source>
            <translation>Consumption Classification</translation>
        </message>
        <message>
            <source>Prioridade Compra?</source>
            <translation>Purchase Priority?</translation>
        </message>
        <message>
            <source>Visualiza Anexo</source>
            <translation>View Attachment</translation>
        </message>
        <message>
            <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
            <translation>For this material the request type must be Direct Use.</translation>
        </message>
        <message>
            <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
            <translation>The user has no permission for this company! - Please check!</translation>
        </message>
        <message>
            <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
            <translation>Warehouse does not exist or does not belong to the selected company!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>This operation is not possible with a blocked material!</translation>
        </message>
        <message>
            <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
            <translation>Material not registered for the given warehouse, or it does not exist!</translation>
        </message>
        <message>
            <source>Material não Existente !</source>
            <translation>Material does not exist!</translation>
        </message>
        <message>
            <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
            <translation>The connected user may not request purchases of this material. Check the &quot;Request Purchase&quot; permission in the Family groups register!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</source>
            <translation>ATTENTION: The given material has no default stock registered!</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATTENTION: According to this material's identification, it is not released for purchase! </translation>
        </message>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>This material cannot be purchased: its group is deactivated! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILY = %1 - %2; GROUP = %3 - %4)</translation>
        </message>
        <message>
            <source>Funcionário Inexistente !</source>
            <translation>Employee does not exist!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
            <translation>Enter the material before choosing the ledger account!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho !</source>
            <translation>Enter the material before choosing the commitment!</translation>
        </message>
        <message>
            <source>Conta contábil inexistente !</source>
            <translation>Ledger account does not exist!</translation>
        </message>
        <message>
            <source>Empenho Inexistente !</source>
            <translation>Commitment does not exist!</translation>
        </message>
        <message>
            <source>Empenho Desativado!!</source>
            <translation>Commitment deactivated!!</translation>
        </message>
        <message>
            <source>Código conta contábil informado não existe</source>
            <translation>The ledger account code given does not exist</translation>
        </message>
        <message>
            <source>Conta contábil inválida para esta empresa</source>
            <translation>Ledger account not valid for this company</translation>
        </message>
        <message>
            <source>Conta contábil inválida para o material informado (Material: %1).</source>
            <translation>Ledger account not valid for the given material (Material: %1).</translation>
        </message>
        <message>
            <source>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %1).</source>
            <translation>Only the ledger accounts set on the &quot;Consumption&quot; tab of this material's group register may be used (Group: %1).</translation>
        </message>
        <message>
            <source>Objeto de Custo Inexistente !</source>
            <translation>Cost object does not exist!</translation>
        </message>
        <message>
            <source>Objeto de Custo não esta Ativo!!</source>
            <translation>Cost object is not active!!</translation>
        </message>
        <message>
            <source>Ordem de Serviço Inexistente ou Encerrada!</source>
            <translation>Service order does not exist or is closed!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho!</source>
            <translation>Enter the material before choosing the commitment!</translation>
        </message>
    </context>
    <context>
        <name>TF_EntryGrid5</name>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;New</translation>
        </message>
        <message>
            <source>&amp;Altera</source>
            <translation>&amp;Edit</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <source>&amp;Localiza</source>
            <translation>F&amp;ind</translation>
        </message>
        <message>
            <source>&amp;Filtro</source>
            <translation>&amp;Filter</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Print</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>E&amp;xit</translation>
        </message>
        <message>
            <source>Listagem </source>
            <translation>Listing </translation>
        </message>
        <message>
            <source>Filtro ativo:</source>
            <translation>Filter in force:</translation>
        </message>
    </context>
    <context>
        <name>TF_Erro</name>
        <message>
            <source>Mensagem</source>
            <translation>Message</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Copiar informações técnicas</source>
            <translation>&amp;Copy technical details</translation>
        </message>
        <message>
            <source>Copiar informações técnicas</source>
            <translation>Copy technical details</translation>
        </message>
        <message>
            <source>Fechar</source>
            <translation>Close</translation>
        </message>
    </context>
    <context>
        <name>TF_FiltroGlobal2</name>
        <message>
            <source>Erro no Critério de Seleção!</source>
            <translation>Error in the selection criteria!</translation>
        </message>
        <message>
            <source>E</source>
            <translation>AND</translation>
        </message>
        <message>
            <source>OU</source>
            <translation>OR</translation>
        </message>
        <message>
            <source>CONTENDO</source>
            <translation>CONTAINS</translation>
        </message>
        <message>
            <source>DENTRO</source>
            <translation>IN LIST</translation>
        </message>
        <message>
            <source>DIFERENTE</source>
            <translation>NOT EQUAL</translation>
        </message>
        <message>
            <source>ENTRE</source>
            <translation>BETWEEN</translation>
        </message>
        <message>
            <source>FINALIZADO</source>
            <translation>ENDS WITH</translation>
        </message>
        <message>
            <source>IGUAL</source>
            <translation>EQUAL</translation>
        </message>
        <message>
            <source>INICIADO</source>
            <translation>STARTS WITH</translation>
        </message>
        <message>
            <source>MAIOR</source>
            <translation>GREATER</translation>
        </message>
        <message>
            <source>MAIOR IGUAL</source>
            <translation>GREATER OR EQUAL</translation>
        </message>
        <message>
            <source>MENOR</source>
            <translation>LESS</translation>
        </message>
        <message>
            <source>MENOR IGUAL</source>
            <translation>LESS OR EQUAL</translation>
        </message>
        <message>
            <source>NULO</source>
            <translation>EMPTY</translation>
        </message>
        <message>
            <source>Filtro</source>
            <translation>Filter</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancel</translation>
        </message>
        <message>
            <source>Critério de Seleção</source>
            <translation>Selection criteria</translation>
        </message>
        <message>
            <source>Campo</source>
            <translation>Field</translation>
        </message>
        <message>
            <source>Operador</source>
            <translation>Operator</translation>
        </message>
        <message>
            <source>Valor</source>
            <translation>Value</translation>
        </message>
        <message>
            <source>Acrescenta um critério</source>
            <translation>Adds a criterion</translation>
        </message>
        <message>
            <source>Exclui o critério marcado</source>
            <translation>Deletes the marked criterion</translation>
        </message>
        <message>
            <source>Data Inválida!</source>
            <translation>Invalid date!</translation>
        </message>
        <message>
            <source>Formato válido : DD/MM/AAAA</source>
            <translation>Valid format: DD/MM/YYYY</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal</name>
        <message>
            <source>Pesquisa </source>
            <translation>Search </translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancel</translation>
        </message>
        <message>
            <source>&amp;Pesquisar</source>
            <translation>&amp;Search</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>Modo de Pesquisa:</source>
            <translation>Search mode:</translation>
        </message>
        <message>
            <source>Conteúdo</source>
            <translation>Contents</translation>
        </message>
        <message>
            <source>Iniciado por</source>
            <translation>Starts with</translation>
        </message>
        <message>
            <source>Finalizado por</source>
            <translation>Ends with</translation>
        </message>
        <message>
            <source>Erro no filtro!</source>
            <translation>Error in the filter!</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5</name>
        <message>
            <source>Contendo</source>
            <translation>Contains</translation>
        </message>
        <message>
            <source>Iniciado</source>
            <translation>Starts with</translation>
        </message>
        <message>
            <source>Finalizado</source>
            <translation>Ends with</translation>
        </message>
        <message>
            <source>Pesquisa </source>
            <translation>Search </translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancel</translation>
        </message>
        <message>
            <source>&amp;Localizar</source>
            <translation>F&amp;ind</translation>
        </message>
        <message>
            <source>&amp;Pesquisar</source>
            <translation>&amp;Search</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>&amp;Maiúsculas</source>
            <translation>&amp;Upper case</translation>
        </message>
        <message>
            <source>Mi&amp;núsculas</source>
            <translation>&amp;Lower case</translation>
        </message>
        <message>
            <source>&amp;Idêntico</source>
            <translation>&amp;Exact</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5Report</name>
        <message>
            <source>Ativos</source>
            <translation>Active</translation>
        </message>
        <message>
            <source>Inativos</source>
            <translation>Inactive</translation>
        </message>
        <message>
            <source>Todos</source>
            <translation>All</translation>
        </message>
        <message>
            <source>Nenhum</source>
            <translation>None</translation>
        </message>
        <message>
            <source>Inverter</source>
            <translation>Invert</translation>
        </message>
        <message>
            <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
            <translation>Choose one of the situations, "Active" or "Inactive"!</translation>
        </message>
    </context>
    <context>
        <name>TF_ProcessarContabilizacaoInconsistencia</name>
        <message>
            <source>Empresa</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Key</translation>
        </message>
        <message>
            <source>Espécie</source>
            <translation>Kind</translation>
        </message>
        <message>
            <source>Documento</source>
            <translation>Document</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Inconsistências Contábeis</source>
            <translation>Accounting inconsistencies</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Print</translation>
        </message>
        <message>
            <source>Imprimir o relatório</source>
            <translation>Print the report</translation>
        </message>
        <message>
            <source>Relação Inconsistências Contabilização</source>
            <translation>Accounting posting inconsistencies</translation>
        </message>
        <message>
            <source>Empresa:</source>
            <translation>Company:</translation>
        </message>
        <message>
            <source>Período:</source>
            <translation>Period:</translation>
        </message>
        <message>
            <source>Emissão:</source>
            <translation>Issued:</translation>
        </message>
        <message>
            <source>Pag.:</source>
            <translation>Page:</translation>
        </message>
    </context>
    <context>
        <name>TF_Relatorio_Default5</name>
        <message>
            <source>Visualização</source>
            <translation>Preview</translation>
        </message>
        <message>
            <source>Título do Relatório</source>
            <translation>Report title</translation>
        </message>
        <message>
            <source>Emissão:</source>
            <translation>Issued:</translation>
        </message>
        <message>
            <source>Página:</source>
            <translation>Page:</translation>
        </message>
    </context>
    <context>
        <name>TF_Single_Form5</name>
        <message>
            <source>&amp;Sair</source>
            <translation>E&amp;xit</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacaoCompraLote</name>
        <message>
            <source>Data/hora do servidor é muito diferente do computador local.</source>
            <translation>The server's date/time is very different from this computer's.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) não tem valor. Informe 1 se a empresa baixa solicitações de compra ou 0 se não baixa.</source>
            <translation>The setting %1 (ZAVIK.CONFIG_ZAVIK) has no value. Enter 1 if the company writes off purchase requests, 0 if it does not.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) tem o valor &quot;%2&quot;, que não é um número inteiro. Informe 1 ou 0.</source>
            <translation>The setting %1 (ZAVIK.CONFIG_ZAVIK) holds &quot;%2&quot;, which is not a whole number. Enter 1 or 0.</translation>
        </message>
        <message>
            <source>Solicitação Compra</source>
            <translation>Purchase Request</translation>
        </message>
        <message>
            <source>Fechamento</source>
            <translation>Closing</translation>
        </message>
        <message>
            <source>Aprovação</source>
            <translation>Approval</translation>
        </message>
        <message>
            <source>Solicitações Relacionadas</source>
            <translation>Related Requests</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Key</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>Nº Solicitação</source>
            <translation>Request No.</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Origem</source>
            <translation>Origin</translation>
        </message>
        <message>
            <source>Tipo</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Usuário</source>
            <translation>User</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Ag. Aprovação</source>
            <translation>Awaiting Appr.</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Approved</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Rejected</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>In Purchasing</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Purchased</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Written Off</translation>
        </message>
        <message>
            <source>Solicitação de Compra</source>
            <translation>Purchase Request</translation>
        </message>
        <message>
            <source>Data Inicial</source>
            <translation>Start Date</translation>
        </message>
        <message>
            <source>Data Final</source>
            <translation>End Date</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Awaiting Approval</translation>
        </message>
        <message>
            <source>Não Aprovadas</source>
            <translation>Not Approved</translation>
        </message>
        <message>
            <source>Em Compras</source>
            <translation>In Purchasing</translation>
        </message>
        <message>
            <source>Incompletas</source>
            <translation>Incomplete</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não foi informada a descrição da Solicitação.</source>
            <translation>ATTENTION! The request's description was not given.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacaoCompraLoteDetalhe</name>
        <message>
            <source>&amp;Fechar</source>
            <translation>&amp;Close</translation>
        </message>
        <message>
            <source>Estoque</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Direct Use</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Ledger Account</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Commitment</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Key</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>N° Solicitação</source>
            <translation>Request No.</translation>
        </message>
        <message>
            <source>Código</source>
            <translation>Code</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qty</translation>
        </message>
        <message>
            <source>Und</source>
            <translation>Unit</translation>
        </message>
        <message>
            <source>Obj. de Custo</source>
            <translation>Cost Object</translation>
        </message>
        <message>
            <source>Data Aprovação</source>
            <translation>Approval Date</translation>
        </message>
        <message>
            <source>Usuário Aprovação</source>
            <translation>Approved By</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra </source>
            <translation>Purchase Request Detail </translation>
        </message>
        <message>
            <source>Fechar/Reabrir Solicitação</source>
            <translation>Close/Reopen Request</translation>
        </message>
        <message>
            <source>Lote</source>
            <translation>Batch</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Request Type</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Warehouse</translation>
        </message>
        <message>
            <source>Pesquisar Almoxarifado</source>
            <translation>Search Warehouse</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Requester</translation>
        </message>
        <message>
            <source>Pesquisar Solicitante</source>
            <translation>Search Requester</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Service Order</translation>
        </message>
        <message>
            <source>Pesquisar Ordem Serviço</source>
            <translation>Search Service Order</translation>
        </message>
        <message>
            <source>Prioridade Compra</source>
            <translation>Purchase Priority</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Internal Use</translation>
        </message>
        <message>
            <source>Situação</source>
            <translation>Status</translation>
        </message>
        <message>
            <source>Usuário: </source>
            <translation>User: </translation>
        </message>
        <message>
            <source>Data: </source>
            <translation>Date: </translation>
        </message>
        <message>
            <source>&amp;Adicionar</source>
            <translation>&amp;Add</translation>
        </message>
        <message>
            <source>&amp;Modificar</source>
            <translation>&amp;Edit</translation>
        </message>
        <message>
            <source>E&amp;xcluir</source>
            <translation>&amp;Delete</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Awaiting Approval</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Approved</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Rejected</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>In Purchasing</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Purchased</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Written Off</translation>
        </message>
        <message>
            <source>&amp;Reabrir</source>
            <translation>&amp;Reopen</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. A pasta temporária do sistema não existe.</source>
            <translation>The closing report cannot be saved in the user's temporary folder. The system's temporary folder does not exist.</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. %1</source>
            <translation>The closing report cannot be saved in the user's temporary folder. %1</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário: a pasta %1 não permite gravação.</source>
            <translation>The closing report cannot be saved in the user's temporary folder: the folder %1 is not writable.</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não existem solicitações para excluir.</source>
            <translation>ATTENTION! There are no requests to delete.</translation>
        </message>
        <message>
            <source>Almoxarifado não cadastrado!</source>
            <translation>Warehouse not registered!</translation>
        </message>
        <message>
            <source>Funcionário não cadastrado!</source>
            <translation>Employee not registered!</translation>
        </message>
        <message>
            <source>Ordem Serviço não cadastrada!</source>
            <translation>Service order not registered!</translation>
        </message>
        <message>
            <source>Náo há itens informados na Solicitação de Compra</source>
            <translation>The purchase request has no items</translation>
        </message>
        <message>
            <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
            <translation>Only purchase requests in the &quot;Awaiting Approval&quot; state can be reopened.</translation>
        </message>
        <message>
            <source>Deseja reabrir a Solicitação de Compra?</source>
            <translation>Reopen the purchase request?</translation>
        </message>
        <message>
            <source>Deseja fechar a Solicitação de Compra?</source>
            <translation>Close the purchase request?</translation>
        </message>
        <message>
            <source>Não foi possível ler o relatório de fechamento %1: %2</source>
            <translation>Could not read the closing report %1: %2</translation>
        </message>
        <message>
            <source>O relatório de fechamento %1 está vazio.</source>
            <translation>The closing report %1 is empty.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacoesPendentes</name>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Pending Requests</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Company</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Year</translation>
        </message>
        <message>
            <source>Número</source>
            <translation>Number</translation>
        </message>
        <message>
            <source>Quantidade</source>
            <translation>Quantity</translation>
        </message>
    </context>
    <context>
        <name>zavik::i18n::ToolkitLocalizer</name>
        <message>
            <source>&lt;Nenhum dado para exibir&gt;</source>
            <translation>&lt;No data to display&gt;</translation>
        </message>
        <message>
            <source>Limpar</source>
            <translation>Clear</translation>
        </message>
        <message>
            <source>Hoje</source>
            <translation>Today</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::AnexosPage</name>
        <message>
            <source>Não foi possível criar a pasta temporária dos anexos: %1</source>
            <translation>Could not create the attachments' temporary folder: %1</translation>
        </message>
        <message>
            <source>A pasta temporária dos anexos não é segura: %1</source>
            <translation>The attachments' temporary folder is not safe: %1</translation>
        </message>
        <message>
            <source>Não foi possível abrir o arquivo %1: nenhum programa do sistema o abre.</source>
            <translation>Could not open the file %1: no program of the system opens it.</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Description</translation>
        </message>
        <message>
            <source>Nome Arquivo</source>
            <translation>File Name</translation>
        </message>
        <message>
            <source>Envia p/ Fornecedor</source>
            <translation>Send to Supplier</translation>
        </message>
        <message>
            <source>Usuário</source>
            <translation>User</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Date</translation>
        </message>
        <message>
            <source>Adiciona Anexo</source>
            <translation>Add Attachment</translation>
        </message>
        <message>
            <source>Exclui Anexo</source>
            <translation>Delete Attachment</translation>
        </message>
        <message>
            <source>Visualizar Anexo</source>
            <translation>View Attachment</translation>
        </message>
        <message>
            <source>Salvar Anexo Como</source>
            <translation>Save Attachment As</translation>
        </message>
        <message>
            <source>O arquivo %1 não foi encontrado; nada foi anexado.</source>
            <translation>The file %1 was not found; nothing was attached.</translation>
        </message>
        <message>
            <source>O arquivo %1 está vazio (0 bytes); nada foi anexado.</source>
            <translation>The file %1 is empty (0 bytes); nothing was attached.</translation>
        </message>
        <message>
            <source>O arquivo %1 tem %2 MB, mais que o máximo de %3 MB permitido para anexos; nada foi anexado.</source>
            <translation>The file %1 has %2 MB, more than the %3 MB allowed for attachments; nothing was attached.</translation>
        </message>
        <message>
            <source>Não foi possível ler o arquivo %1 (%2); nada foi anexado.</source>
            <translation>Could not read the file %1 (%2); nothing was attached.</translation>
        </message>
        <message>
            <source>O arquivo %1 mudou ou não pôde ser lido por inteiro; nada foi anexado.</source>
            <translation>The file %1 changed or could not be read whole; nothing was attached.</translation>
        </message>
        <message>
            <source>Deseja excluir o arquivo?</source>
            <translation>Delete the file?</translation>
        </message>
        <message>
            <source>Não foi possível gravar o arquivo %1 (%2).</source>
            <translation>Could not write the file %1 (%2).</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::EstoquePanel</name>
        <message>
            <source>Estoque</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Consumo</source>
            <translation>Consumption</translation>
        </message>
        <message>
            <source>Solicitações e Compras Pendentes</source>
            <translation>Pending Requests and Purchases</translation>
        </message>
        <message>
            <source>Atual</source>
            <translation>Current</translation>
        </message>
        <message>
            <source>Mínimo</source>
            <translation>Minimum</translation>
        </message>
        <message>
            <source>Máximo</source>
            <translation>Maximum</translation>
        </message>
        <message>
            <source>Mês atual</source>
            <translation>This month</translation>
        </message>
        <message>
            <source>Mês anterior</source>
            <translation>Last month</translation>
        </message>
        <message>
            <source>Consumo Médio</source>
            <translation>Average Consumption</translation>
        </message>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Pending Requests</translation>
        </message>
        <message>
            <source>Ordens Pendentes</source>
            <translation>Pending Orders</translation>
        </message>
        <message>
            <source>Preço da última compra</source>
            <translation>Last purchase price</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::SolicitacaoCompraLinhas</name>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>This material cannot be purchased: its group is deactivated! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILY = %1 - %2; GROUP = %3 - %4)</translation>
        </message>
        <message>
            <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
            <translation>Items of &quot;Direct Use&quot; and &quot;Stock&quot; may not be mixed in one purchase request</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o </source>
            <translation>This item cannot be added to the purchase request because there are no purchase approval rules of type &quot;Direct Use&quot; for the </translation>
        </message>
        <message>
            <source>Objeto de Custo: %1</source>
            <translation>Cost Object: %1</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>This item cannot be added to the purchase request because the approval rule for the Cost Object %1 differs from the rule of the items already added!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>This item cannot be added to the purchase request because the approval rule (BY VALUE) for the Cost Object %1 differs from the rule of the items already added!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</source>
            <translation>This item cannot be added to the purchase request because there are no purchase approval rules of type &quot;Stock&quot; for the Family: %1 - %2 and the Group: %3 - %4</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>This item cannot be added to the purchase request because the approval rule for the Family %1 - %2 and Group %3 - %4 differs from the rule of the items already added!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>This item cannot be added to the purchase request because the approval rule (BY VALUE) for the Family %1 - %2 and Group %3 - %4 differs from the rule of the items already added!</translation>
        </message>
        <message>
            <source>Material não pertence ao almoxarifado informado, verifique!</source>
            <translation>The material does not belong to the given warehouse, please check!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>This operation is not possible with a blocked material!</translation>
        </message>
        <message>
            <source>Material inexistente ou não permitido!</source>
            <translation>Material does not exist or is not permitted!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
            <translation>ATTENTION: Enter a valid material; this one is a product!</translation>
        </message>
        <message>
            <source>Material imcompatível com o tipo de solicitação</source>
            <translation>Material incompatible with the request type</translation>
        </message>
        <message>
            <source>Para o tipo de soliticação:</source>
            <translation>For the request type:</translation>
        </message>
        <message>
            <source>1) ESTOQUE: somente serão aceitos materiais de estoque</source>
            <translation>1) STOCK: only stock materials are accepted</translation>
        </message>
        <message>
            <source>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
            <translation>2) DIRECT USE: accepts stock materials and direct-use materials</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
            <translation>ATTENTION: This material has no default conversion unit!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não está liberado para compra.</source>
            <translation>ATTENTION: This material is not released for purchase.</translation>
        </message>
        <message>
            <source>Por favor entre em contato com o Departamento de Compras.</source>
            <translation>Please contact the Purchasing Department.</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATTENTION: According to this material's identification, it is not released for purchase! </translation>
        </message>
        <message>
            <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
            <translation>ATTENTION: No cost object is set for the current user. Please check!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
            <translation>ATTENTION: The current user may not use the given cost object!</translation>
        </message>
        <message>
            <source>A quantidade deve ser maior ZERO !</source>
            <translation>The quantity must be greater than ZERO!</translation>
        </message>
        <message>
            <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
            <translation>Cost Object not permitted for this Ledger Account! Check the Allocation Table! </translation>
        </message>
        <message>
            <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
            <translation>Ledger Account invalid or not visible in the Financial Module! It must be set up in the Chart of Accounts register! </translation>
        </message>
        <message>
            <source>A data de solicitação (%1)</source>
            <translation>The request date (%1)</translation>
        </message>
        <message>
            <source>não pode ser maior do que a</source>
            <translation>cannot be later than the</translation>
        </message>
        <message>
            <source>data prevista para entrega (%2).</source>
            <translation>expected delivery date (%2).</translation>
        </message>
        <message>
            <source>É necessário informar a Conta contábil!</source>
            <translation>The ledger account must be given!</translation>
        </message>
        <message>
            <source>É necessário informar o Empenho !</source>
            <translation>The commitment must be given!</translation>
        </message>
        <message>
            <source>Precisa digitar Solicitante !</source>
            <translation>The requester must be entered!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
            <translation>ATTENTION: Warehouse not registered for this material. Check the materials register!</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::DateEdit</name>
        <message>
            <source>'%1' não é uma data válida</source>
            <translation>'%1' is not a valid date</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::Exceptions</name>
        <message>
            <source>Erro desconhecido</source>
            <translation>Unknown error</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::MessageService</name>
        <message>
            <source>Advertência</source>
            <translation>Warning</translation>
        </message>
        <message>
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Information</translation>
        </message>
        <message>
            <source>Confirmação</source>
            <translation>Confirm</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Sim</source>
            <translation>&amp;Yes</translation>
        </message>
        <message>
            <source>&amp;Não</source>
            <translation>&amp;No</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancel</translation>
        </message>
        <message>
            <source>&amp;Aborta</source>
            <translation>&amp;Abort</translation>
        </message>
    </context>
</TS>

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

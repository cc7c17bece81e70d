<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_BR">
    <context>
        <name>TF_Consult_Form5</name>
        <message>
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
        <message>
            <source>&amp;Detalhes</source>
            <translation>&amp;Detalhes</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Imprime</translation>
        </message>
        <message>
            <source>&amp;Gráfico</source>
            <translation>&amp;Gráfico</translation>
        </message>
    </context>
    <context>
        <name>TF_DetailGrid2</name>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;Novo</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Sair</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Adiciona</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Exclui</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Grava</translation>
        </message>
        <message>
            <source>&amp;Modifica</source>
            <translation>&amp;Modifica</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Dados alterados. Deseja gravar o registro?</translation>
        </message>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>Deseja excluir registro?</translation>
        </message>
    </context>
    <context>
        <name>TF_DetailGrid5</name>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>Deseja excluir registro?</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Dados alterados. Deseja gravar o registro?</translation>
        </message>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;Novo</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Sair</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Adiciona</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Exclui</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Grava</translation>
        </message>
        <message>
            <source>&amp;Modifica</source>
            <translation>&amp;Modifica</translation>
        </message>
    </context>
    <context>
        <name>TF_EntryGrid5</name>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;Novo</translation>
        </message>
        <message>
            <source>&amp;Altera</source>
            <translation>&amp;Altera</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Exclui</translation>
        </message>
        <message>
            <source>&amp;Localiza</source>
            <translation>&amp;Localiza</translation>
        </message>
        <message>
            <source>&amp;Filtro</source>
            <translation>&amp;Filtro</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Imprime</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Sair</translation>
        </message>
        <message>
            <source>Listagem </source>
            <translation>Listagem </translation>
        </message>
        <message>
            <source>Filtro ativo:</source>
            <translation>Filtro ativo:</translation>
        </message>
    </context>
    <context>
        <name>TF_Erro</name>
        <message>
            <source>Mensagem</source>
            <translation>Mensagem</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Copiar informações técnicas</source>
            <translation>&amp;Copiar informações técnicas</translation>
        </message>
        <message>
            <source>Copiar informações técnicas</source>
            <translation>Copiar informações técnicas</translation>
        </message>
        <message>
            <source>Fechar</source>
            <translation>Fechar</translation>
        </message>
    </context>
    <context>
        <name>TF_FiltroGlobal2</name>
        <message>
            <source>Erro no Critério de Seleção!</source>
            <translation>Erro no Critério de Seleção!</translation>
        </message>
        <message>
            <source>E</source>
            <translation>E</translation>
        </message>
        <message>
            <source>OU</source>
            <translation>OU</translation>
        </message>
        <message>
            <source>CONTENDO</source>
            <translation>CONTENDO</translation>
        </message>
        <message>
            <source>DENTRO</source>
            <translation>DENTRO</translation>
        </message>
        <message>
            <source>DIFERENTE</source>
            <translation>DIFERENTE</translation>
        </message>
        <message>
            <source>ENTRE</source>
            <translation>ENTRE</translation>
        </message>
        <message>
            <source>FINALIZADO</source>
            <translation>FINALIZADO</translation>
        </message>
        <message>
            <source>IGUAL</source>
            <translation>IGUAL</translation>
        </message>
        <message>
            <source>INICIADO</source>
            <translation>INICIADO</translation>
        </message>
        <message>
            <source>MAIOR</source>
            <translation>MAIOR</translation>
        </message>
        <message>
            <source>MAIOR IGUAL</source>
            <translation>MAIOR IGUAL</translation>
        </message>
        <message>
            <source>MENOR</source>
            <translation>MENOR</translation>
        </message>
        <message>
            <source>MENOR IGUAL</source>
            <translation>MENOR IGUAL</translation>
        </message>
        <message>
            <source>NULO</source>
            <translation>NULO</translation>
        </message>
        <message>
            <source>Filtro</source>
            <translation>Filtro</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancela</translation>
        </message>
        <message>
            <source>Critério de Seleção</source>
            <translation>Critério de Seleção</translation>
        </message>
        <message>
            <source>Campo</source>
            <translation>Campo</translation>
        </message>
        <message>
            <source>Operador</source>
            <translation>Operador</translation>
        </message>
        <message>
            <source>Valor</source>
            <translation>Valor</translation>
        </message>
        <message>
            <source>Acrescenta um critério</source>
            <translation>Acrescenta um critério</translation>
        </message>
        <message>
            <source>Exclui o critério marcado</source>
            <translation>Exclui o critério marcado</translation>
        </message>
        <message>
            <source>Data Inválida!</source>
            <translation>Data Inválida!</translation>
        </message>
        <message>
            <source>Formato válido : DD/MM/AAAA</source>
            <translation>Formato válido : DD/MM/AAAA</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal</name>
        <message>
            <source>Pesquisa </source>
            <translation>Pesquisa </translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancela</translation>
        </message>
        <message>
            <source>&amp;Pesquisar</source>
            <translation>&amp;Pesquisar</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancela</translation>
        </message>
        <message>
            <source>Modo de Pesquisa:</source>
            <translation>Modo de Pesquisa:</translation>
        </message>
        <message>
            <source>Conteúdo</source>
            <translation>Conteúdo</translation>
        </message>
        <message>
            <source>Iniciado por</source>
            <translation>Iniciado por</translation>
        </message>
        <message>
            <source>Finalizado por</source>
            <translation>Finalizado por</translation>
        </message>
        <message>
            <source>Erro no filtro!</source>
            <translation>Erro no filtro!</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5</name>
        <message>
            <source>Contendo</source>
            <translation>Contendo</translation>
        </message>
        <message>
            <source>Iniciado</source>
            <translation>Iniciado</translation>
        </message>
        <message>
            <source>Finalizado</source>
            <translation>Finalizado</translation>
        </message>
        <message>
            <source>Pesquisa </source>
            <translation>Pesquisa </translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Cancela</source>
            <translation>&amp;Cancela</translation>
        </message>
        <message>
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
        <message>
            <source>&amp;Pesquisar</source>
            <translation>&amp;Pesquisar</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancela</translation>
        </message>
        <message>
            <source>&amp;Maiúsculas</source>
            <translation>&amp;Maiúsculas</translation>
        </message>
        <message>
            <source>Mi&amp;núsculas</source>
            <translation>Mi&amp;núsculas</translation>
        </message>
        <message>
            <source>&amp;Idêntico</source>
            <translation>&amp;Idêntico</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5Report</name>
        <message>
            <source>Ativos</source>
            <translation>Ativos</translation>
        </message>
        <message>
            <source>Inativos</source>
            <translation>Inativos</translation>
        </message>
        <message>
            <source>Todos</source>
            <translation>Todos</translation>
        </message>
        <message>
            <source>Nenhum</source>
            <translation>Nenhum</translation>
        </message>
        <message>
            <source>Inverter</source>
            <translation>Inverter</translation>
        </message>
        <message>
            <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
            <translation>Informe uma das situações, "Ativo" ou "Inativo" !</translation>
        </message>
    </context>
    <context>
        <name>TF_ProcessarContabilizacaoInconsistencia</name>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Chave</translation>
        </message>
        <message>
            <source>Espécie</source>
            <translation>Espécie</translation>
        </message>
        <message>
            <source>Documento</source>
            <translation>Documento</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descrição</translation>
        </message>
        <message>
            <source>Inconsistências Contábeis</source>
            <translation>Inconsistências Contábeis</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Imprime</translation>
        </message>
        <message>
            <source>Imprimir o relatório</source>
            <translation>Imprimir o relatório</translation>
        </message>
        <message>
            <source>Relação Inconsistências Contabilização</source>
            <translation>Relação Inconsistências Contabilização</translation>
        </message>
        <message>
            <source>Empresa:</source>
            <translation>Empresa:</translation>
        </message>
        <message>
            <source>Período:</source>
            <translation>Período:</translation>
        </message>
        <message>
            <source>Emissão:</source>
            <translation>Emissão:</translation>
        </message>
        <message>
            <source>Pag.:</source>
            <translation>Pag.:</translation>
        </message>
    </context>
    <context>
        <name>TF_Relatorio_Default5</name>
        <message>
            <source>Visualização</source>
            <translation>Visualização</translation>
        </message>
        <message>
            <source>Título do Relatório</source>
            <translation>Título do Relatório</translation>
        </message>
        <message>
            <source>Emissão:</source>
            <translation>Emissão:</translation>
        </message>
        <message>
            <source>Página:</source>
            <translation>Página:</translation>
        </message>
    </context>
    <context>
        <name>TF_Single_Form5</name>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Sair</translation>
        </message>
    </context>
    <context>
        <name>zavik::i18n::ToolkitLocalizer</name>
        <message>
            <source>&lt;Nenhum dado para exibir&gt;</source>
            <translation>&lt;Nenhum dado para exibir&gt;</translation>
        </message>
        <message>
            <source>Limpar</source>
            <translation>Limpar</translation>
        </message>
        <message>
            <source>Hoje</source>
            <translation>Hoje</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::DateEdit</name>
        <message>
            <source>'%1' não é uma data válida</source>
            <translation>'%1' não é uma data válida</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::Exceptions</name>
        <message>
            <source>Erro desconhecido</source>
            <translation>Erro desconhecido</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::MessageService</name>
        <message>
            <source>Advertência</source>
            <translation>Advertência</translation>
        </message>
        <message>
            <source>Erro</source>
            <translation>Erro</translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Informação</translation>
        </message>
        <message>
            <source>Confirmação</source>
            <translation>Confirmação</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Sim</source>
            <translation>&amp;Sim</translation>
        </message>
        <message>
            <source>&amp;Não</source>
            <translation>&amp;Não</translation>
        </message>
        <message>
            <source>Cancela</source>
            <translation>Cancela</translation>
        </message>
        <message>
            <source>&amp;Aborta</source>
            <translation>&amp;Aborta</translation>
        </message>
    </context>
</TS>

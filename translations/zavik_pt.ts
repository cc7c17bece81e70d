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
        <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
        <message>
            <source>Estoque</source>
            <translation>Estoque</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Aplicação Direta</translation>
        </message>
        <message>
            <source>Este campo aceita somente números inteiros.</source>
            <translation>Este campo aceita somente números inteiros.</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra</source>
            <translation>Detalhe Solicitação de Compra</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Tipo Solicitação</translation>
        </message>
        <message>
            <source>Geral</source>
            <translation>Geral</translation>
        </message>
        <message>
            <source>Anexos</source>
            <translation>Anexos</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Solicitação</source>
            <translation>Solicitação</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Unidade</source>
            <translation>Unidade</translation>
        </message>
        <message>
            <source>Família</source>
            <translation>Família</translation>
        </message>
        <message>
            <source>Grupo</source>
            <translation>Grupo</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qtde</translation>
        </message>
        <message>
            <source>Marca</source>
            <translation>Marca</translation>
        </message>
        <message>
            <source>Prev. Entrega</source>
            <translation>Prev. Entrega</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Almoxarifado</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Ordem Serviço</translation>
        </message>
        <message>
            <source>Observação</source>
            <translation>Observação</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Uso Interno</translation>
        </message>
        <message>
            <source>Objeto Custo</source>
            <translation>Objeto Custo</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Conta Contábil</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Empenho</translation>
        </message>
        <message>
            <source>Classificação Consumo</source>
            <translation>Classificação Consumo</translation>
        </message>
        <message>
            <source>Prioridade Compra?</source>
            <translation>Prioridade Compra?</translation>
        </message>
        <message>
            <source>Visualiza Anexo</source>
            <translation>Visualiza Anexo</translation>
        </message>
        <message>
            <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
            <translation>Para o material informado, o tipo de Aplicação deve ser Direta.</translation>
        </message>
        <message>
            <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
            <translation>Usuário não tem Permissão para esta Empresa! - Verifique!</translation>
        </message>
        <message>
            <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
            <translation>Almoxarifado inexistente ou não pertence a empresa selecionada!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>Não é possível realizar esta operação com um material bloqueado !</translation>
        </message>
        <message>
            <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
            <translation>Material não cadastrado para o almoxarifado informado ou não Existente !</translation>
        </message>
        <message>
            <source>Material não Existente !</source>
            <translation>Material não Existente !</translation>
        </message>
        <message>
            <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
            <translation>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</source>
            <translation>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </translation>
        </message>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>Não será possível comprar este material, pois o grupo do mesmo está desativado! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
        </message>
        <message>
            <source>Funcionário Inexistente !</source>
            <translation>Funcionário Inexistente !</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
            <translation>Material deve ser informado antes de selecionar  a Conta contábil !</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho !</source>
            <translation>Material deve ser informado antes de selecionar o empenho !</translation>
        </message>
        <message>
            <source>Conta contábil inexistente !</source>
            <translation>Conta contábil inexistente !</translation>
        </message>
        <message>
            <source>Empenho Inexistente !</source>
            <translation>Empenho Inexistente !</translation>
        </message>
        <message>
            <source>Empenho Desativado!!</source>
            <translation>Empenho Desativado!!</translation>
        </message>
        <message>
            <source>Código conta contábil informado não existe</source>
            <translation>Código conta contábil informado não existe</translation>
        </message>
        <message>
            <source>Conta contábil inválida para esta empresa</source>
            <translation>Conta contábil inválida para esta empresa</translation>
        </message>
        <message>
            <source>Conta contábil inválida para o material informado (Material: %1).</source>
            <translation>Conta contábil inválida para o material informado (Material: %1).</translation>
        </message>
        <message>
            <source>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %1).</source>
            <translation>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %1).</translation>
        </message>
        <message>
            <source>Objeto de Custo Inexistente !</source>
            <translation>Objeto de Custo Inexistente !</translation>
        </message>
        <message>
            <source>Objeto de Custo não esta Ativo!!</source>
            <translation>Objeto de Custo não esta Ativo!!</translation>
        </message>
        <message>
            <source>Ordem de Serviço Inexistente ou Encerrada!</source>
            <translation>Ordem de Serviço Inexistente ou Encerrada!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho!</source>
            <translation>Material deve ser informado antes de selecionar o empenho!</translation>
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
        <name>TF_SolicitacaoCompraLote</name>
        <message>
            <source>Data/hora do servidor é muito diferente do computador local.</source>
            <translation>Data/hora do servidor é muito diferente do computador local.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) não tem valor. Informe 1 se a empresa baixa solicitações de compra ou 0 se não baixa.</source>
            <translation>A configuração %1 (ZAVIK.CONFIG_ZAVIK) não tem valor. Informe 1 se a empresa baixa solicitações de compra ou 0 se não baixa.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) tem o valor &quot;%2&quot;, que não é um número inteiro. Informe 1 ou 0.</source>
            <translation>A configuração %1 (ZAVIK.CONFIG_ZAVIK) tem o valor &quot;%2&quot;, que não é um número inteiro. Informe 1 ou 0.</translation>
        </message>
        <message>
            <source>Solicitação Compra</source>
            <translation>Solicitação Compra</translation>
        </message>
        <message>
            <source>Fechamento</source>
            <translation>Fechamento</translation>
        </message>
        <message>
            <source>Aprovação</source>
            <translation>Aprovação</translation>
        </message>
        <message>
            <source>Solicitações Relacionadas</source>
            <translation>Solicitações Relacionadas</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Chave</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>Nº Solicitação</source>
            <translation>Nº Solicitação</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descrição</translation>
        </message>
        <message>
            <source>Origem</source>
            <translation>Origem</translation>
        </message>
        <message>
            <source>Tipo</source>
            <translation>Tipo</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Usuário</source>
            <translation>Usuário</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qtde</translation>
        </message>
        <message>
            <source>Ag. Aprovação</source>
            <translation>Ag. Aprovação</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Aprovadas</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Reprovadas</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>Em Compra</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Compradas</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Baixadas</translation>
        </message>
        <message>
            <source>Solicitação de Compra</source>
            <translation>Solicitação de Compra</translation>
        </message>
        <message>
            <source>Data Inicial</source>
            <translation>Data Inicial</translation>
        </message>
        <message>
            <source>Data Final</source>
            <translation>Data Final</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Aguardando Aprovação</translation>
        </message>
        <message>
            <source>Não Aprovadas</source>
            <translation>Não Aprovadas</translation>
        </message>
        <message>
            <source>Em Compras</source>
            <translation>Em Compras</translation>
        </message>
        <message>
            <source>Incompletas</source>
            <translation>Incompletas</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não foi informada a descrição da Solicitação.</source>
            <translation>ATENÇÃO! Não foi informada a descrição da Solicitação.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacaoCompraLoteDetalhe</name>
        <message>
            <source>&amp;Fechar</source>
            <translation>&amp;Fechar</translation>
        </message>
        <message>
            <source>Estoque</source>
            <translation>Estoque</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Aplicação Direta</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Conta Contábil</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Empenho</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Chave</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>N° Solicitação</source>
            <translation>N° Solicitação</translation>
        </message>
        <message>
            <source>Código</source>
            <translation>Código</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Qtde</translation>
        </message>
        <message>
            <source>Und</source>
            <translation>Und</translation>
        </message>
        <message>
            <source>Obj. de Custo</source>
            <translation>Obj. de Custo</translation>
        </message>
        <message>
            <source>Data Aprovação</source>
            <translation>Data Aprovação</translation>
        </message>
        <message>
            <source>Usuário Aprovação</source>
            <translation>Usuário Aprovação</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra </source>
            <translation>Detalhe Solicitação de Compra </translation>
        </message>
        <message>
            <source>Fechar/Reabrir Solicitação</source>
            <translation>Fechar/Reabrir Solicitação</translation>
        </message>
        <message>
            <source>Lote</source>
            <translation>Lote</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descrição</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Tipo Solicitação</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Almoxarifado</translation>
        </message>
        <message>
            <source>Pesquisar Almoxarifado</source>
            <translation>Pesquisar Almoxarifado</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>Pesquisar Solicitante</source>
            <translation>Pesquisar Solicitante</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Ordem Serviço</translation>
        </message>
        <message>
            <source>Pesquisar Ordem Serviço</source>
            <translation>Pesquisar Ordem Serviço</translation>
        </message>
        <message>
            <source>Prioridade Compra</source>
            <translation>Prioridade Compra</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Uso Interno</translation>
        </message>
        <message>
            <source>Situação</source>
            <translation>Situação</translation>
        </message>
        <message>
            <source>Usuário: </source>
            <translation>Usuário: </translation>
        </message>
        <message>
            <source>Data: </source>
            <translation>Data: </translation>
        </message>
        <message>
            <source>&amp;Adicionar</source>
            <translation>&amp;Adicionar</translation>
        </message>
        <message>
            <source>&amp;Modificar</source>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>E&amp;xcluir</source>
            <translation>E&amp;xcluir</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Aguardando Aprovação</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Aprovadas</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Reprovadas</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>Em Compra</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Compradas</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Baixadas</translation>
        </message>
        <message>
            <source>&amp;Reabrir</source>
            <translation>&amp;Reabrir</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. A pasta temporária do sistema não existe.</source>
            <translation>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. A pasta temporária do sistema não existe.</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. %1</source>
            <translation>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. %1</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário: a pasta %1 não permite gravação.</source>
            <translation>O relatório de fechamento não pode ser gravado na pasta temporária do usuário: a pasta %1 não permite gravação.</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não existem solicitações para excluir.</source>
            <translation>ATENÇÃO! Não existem solicitações para excluir.</translation>
        </message>
        <message>
            <source>Almoxarifado não cadastrado!</source>
            <translation>Almoxarifado não cadastrado!</translation>
        </message>
        <message>
            <source>Funcionário não cadastrado!</source>
            <translation>Funcionário não cadastrado!</translation>
        </message>
        <message>
            <source>Ordem Serviço não cadastrada!</source>
            <translation>Ordem Serviço não cadastrada!</translation>
        </message>
        <message>
            <source>Náo há itens informados na Solicitação de Compra</source>
            <translation>Náo há itens informados na Solicitação de Compra</translation>
        </message>
        <message>
            <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
            <translation>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</translation>
        </message>
        <message>
            <source>Deseja reabrir a Solicitação de Compra?</source>
            <translation>Deseja reabrir a Solicitação de Compra?</translation>
        </message>
        <message>
            <source>Deseja fechar a Solicitação de Compra?</source>
            <translation>Deseja fechar a Solicitação de Compra?</translation>
        </message>
        <message>
            <source>Não foi possível ler o relatório de fechamento %1: %2</source>
            <translation>Não foi possível ler o relatório de fechamento %1: %2</translation>
        </message>
        <message>
            <source>O relatório de fechamento %1 está vazio.</source>
            <translation>O relatório de fechamento %1 está vazio.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacoesPendentes</name>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Solicitações Pendentes</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Ano</translation>
        </message>
        <message>
            <source>Número</source>
            <translation>Número</translation>
        </message>
        <message>
            <source>Quantidade</source>
            <translation>Quantidade</translation>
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
        <name>zavik::purchasing::AnexosPage</name>
        <message>
            <source>Não foi possível criar a pasta temporária dos anexos: %1</source>
            <translation>Não foi possível criar a pasta temporária dos anexos: %1</translation>
        </message>
        <message>
            <source>A pasta temporária dos anexos não é segura: %1</source>
            <translation>A pasta temporária dos anexos não é segura: %1</translation>
        </message>
        <message>
            <source>Não foi possível abrir o arquivo %1: nenhum programa do sistema o abre.</source>
            <translation>Não foi possível abrir o arquivo %1: nenhum programa do sistema o abre.</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descrição</translation>
        </message>
        <message>
            <source>Nome Arquivo</source>
            <translation>Nome Arquivo</translation>
        </message>
        <message>
            <source>Envia p/ Fornecedor</source>
            <translation>Envia p/ Fornecedor</translation>
        </message>
        <message>
            <source>Usuário</source>
            <translation>Usuário</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Adiciona Anexo</source>
            <translation>Adiciona Anexo</translation>
        </message>
        <message>
            <source>Exclui Anexo</source>
            <translation>Exclui Anexo</translation>
        </message>
        <message>
            <source>Visualizar Anexo</source>
            <translation>Visualizar Anexo</translation>
        </message>
        <message>
            <source>Salvar Anexo Como</source>
            <translation>Salvar Anexo Como</translation>
        </message>
        <message>
            <source>O arquivo %1 não foi encontrado; nada foi anexado.</source>
            <translation>O arquivo %1 não foi encontrado; nada foi anexado.</translation>
        </message>
        <message>
            <source>O arquivo %1 está vazio (0 bytes); nada foi anexado.</source>
            <translation>O arquivo %1 está vazio (0 bytes); nada foi anexado.</translation>
        </message>
        <message>
            <source>O arquivo %1 tem %2 MB, mais que o máximo de %3 MB permitido para anexos; nada foi anexado.</source>
            <translation>O arquivo %1 tem %2 MB, mais que o máximo de %3 MB permitido para anexos; nada foi anexado.</translation>
        </message>
        <message>
            <source>Não foi possível ler o arquivo %1 (%2); nada foi anexado.</source>
            <translation>Não foi possível ler o arquivo %1 (%2); nada foi anexado.</translation>
        </message>
        <message>
            <source>O arquivo %1 mudou ou não pôde ser lido por inteiro; nada foi anexado.</source>
            <translation>O arquivo %1 mudou ou não pôde ser lido por inteiro; nada foi anexado.</translation>
        </message>
        <message>
            <source>Deseja excluir o arquivo?</source>
            <translation>Deseja excluir o arquivo?</translation>
        </message>
        <message>
            <source>Não foi possível gravar o arquivo %1 (%2).</source>
            <translation>Não foi possível gravar o arquivo %1 (%2).</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::EstoquePanel</name>
        <message>
            <source>Estoque</source>
            <translation>Estoque</translation>
        </message>
        <message>
            <source>Consumo</source>
            <translation>Consumo</translation>
        </message>
        <message>
            <source>Solicitações e Compras Pendentes</source>
            <translation>Solicitações e Compras Pendentes</translation>
        </message>
        <message>
            <source>Atual</source>
            <translation>Atual</translation>
        </message>
        <message>
            <source>Mínimo</source>
            <translation>Mínimo</translation>
        </message>
        <message>
            <source>Máximo</source>
            <translation>Máximo</translation>
        </message>
        <message>
            <source>Mês atual</source>
            <translation>Mês atual</translation>
        </message>
        <message>
            <source>Mês anterior</source>
            <translation>Mês anterior</translation>
        </message>
        <message>
            <source>Consumo Médio</source>
            <translation>Consumo Médio</translation>
        </message>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Solicitações Pendentes</translation>
        </message>
        <message>
            <source>Ordens Pendentes</source>
            <translation>Ordens Pendentes</translation>
        </message>
        <message>
            <source>Preço da última compra</source>
            <translation>Preço da última compra</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::SolicitacaoCompraLinhas</name>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>Não será possível comprar este material, pois o grupo do mesmo está desativado! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
        </message>
        <message>
            <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
            <translation>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o </source>
            <translation>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o </translation>
        </message>
        <message>
            <source>Objeto de Custo: %1</source>
            <translation>Objeto de Custo: %1</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</source>
            <translation>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</translation>
        </message>
        <message>
            <source>Material não pertence ao almoxarifado informado, verifique!</source>
            <translation>Material não pertence ao almoxarifado informado, verifique!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>Não é possível realizar esta operação com um material bloqueado !</translation>
        </message>
        <message>
            <source>Material inexistente ou não permitido!</source>
            <translation>Material inexistente ou não permitido!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
            <translation>ATENÇÃO: Informe um material válido, pois este, é um produto !</translation>
        </message>
        <message>
            <source>Material imcompatível com o tipo de solicitação</source>
            <translation>Material imcompatível com o tipo de solicitação</translation>
        </message>
        <message>
            <source>Para o tipo de soliticação:</source>
            <translation>Para o tipo de soliticação:</translation>
        </message>
        <message>
            <source>1) ESTOQUE: somente serão aceitos materiais de estoque</source>
            <translation>1) ESTOQUE: somente serão aceitos materiais de estoque</translation>
        </message>
        <message>
            <source>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
            <translation>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
            <translation>ATENÇÃO: Este material não possui uma unidade conversão default !</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não está liberado para compra.</source>
            <translation>ATENÇÃO: Este material não está liberado para compra.</translation>
        </message>
        <message>
            <source>Por favor entre em contato com o Departamento de Compras.</source>
            <translation>Por favor entre em contato com o Departamento de Compras.</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </translation>
        </message>
        <message>
            <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
            <translation>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
            <translation>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</translation>
        </message>
        <message>
            <source>A quantidade deve ser maior ZERO !</source>
            <translation>A quantidade deve ser maior ZERO !</translation>
        </message>
        <message>
            <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
            <translation>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </translation>
        </message>
        <message>
            <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
            <translation>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </translation>
        </message>
        <message>
            <source>A data de solicitação (%1)</source>
            <translation>A data de solicitação (%1)</translation>
        </message>
        <message>
            <source>não pode ser maior do que a</source>
            <translation>não pode ser maior do que a</translation>
        </message>
        <message>
            <source>data prevista para entrega (%2).</source>
            <translation>data prevista para entrega (%2).</translation>
        </message>
        <message>
            <source>É necessário informar a Conta contábil!</source>
            <translation>É necessário informar a Conta contábil!</translation>
        </message>
        <message>
            <source>É necessário informar o Empenho !</source>
            <translation>É necessário informar o Empenho !</translation>
        </message>
        <message>
            <source>Precisa digitar Solicitante !</source>
            <translation>Precisa digitar Solicitante !</translation>
        </message>
        <message>
            <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
            <translation>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</translation>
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

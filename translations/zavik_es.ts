<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
    <context>
        <name>TF_Consult_Form5</name>
        <message>
            <source>&amp;Localizar</source>
            <translation>&amp;Localizar</translation>
        </message>
        <message>
            <source>&amp;Detalhes</source>
            <translation>&amp;Detalles</translation>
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
            <translation>&amp;Nuevo</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Añade</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Borra</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Graba</translation>
        </message>
        <message>
            <source>&amp;Modifica</source>
            <translation>&amp;Modifica</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Datos modificados. ¿Desea grabar el registro?</translation>
        </message>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>¿Desea borrar el registro?</translation>
        </message>
    </context>
    <context>
        <name>TF_DetailGrid5</name>
        <message>
            <source>Deseja excluir registro?</source>
            <translation>¿Desea borrar el registro?</translation>
        </message>
        <message>
            <source>Dados alterados. Deseja gravar o registro?</source>
            <translation>Datos modificados. ¿Desea grabar el registro?</translation>
        </message>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;Nuevo</translation>
        </message>
        <message>
            <source>&amp;Sair</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Adiciona</source>
            <translation>&amp;Añade</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Borra</translation>
        </message>
        <message>
            <source>&amp;Grava</source>
            <translation>&amp;Graba</translation>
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
            <translation>Stock</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Aplicación Directa</translation>
        </message>
        <message>
            <source>Este campo aceita somente números inteiros.</source>
            <translation>Este campo acepta solamente números enteros.</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra</source>
            <translation>Detalle Solicitud de Compra</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Tipo de Solicitud</translation>
        </message>
        <message>
            <source>Geral</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Anexos</source>
            <translation>Adjuntos</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Solicitação</source>
            <translation>Solicitud</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Material</source>
            <translation>Material</translation>
        </message>
        <message>
            <source>Unidade</source>
            <translation>Unidad</translation>
        </message>
        <message>
            <source>Família</source>
            <translation>Familia</translation>
        </message>
        <message>
            <source>Grupo</source>
            <translation>Grupo</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Cant.</translation>
        </message>
        <message>
            <source>Marca</source>
            <translation>Marca</translation>
        </message>
        <message>
            <source>Prev. Entrega</source>
            <translation>Entrega Prev.</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Almacén</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Orden de Servicio</translation>
        </message>
        <message>
            <source>Observação</source>
            <translation>Observación</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Uso Interno</translation>
        </message>
        <message>
            <source>Objeto Custo</source>
            <translation>Objeto de Costo</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Cuenta Contable</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Compromiso</translation>
        </message>
        <message>
            <source>Classificação Consumo</source>
            <translation>Clasificación de Consumo</translation>
        </message>
        <message>
            <source>Prioridade Compra?</source>
            <translation>¿Prioridad de Compra?</translation>
        </message>
        <message>
            <source>Visualiza Anexo</source>
            <translation>Ver Adjunto</translation>
        </message>
        <message>
            <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
            <translation>Para el material indicado, el tipo debe ser Aplicación Directa.</translation>
        </message>
        <message>
            <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
            <translation>¡El usuario no tiene permiso para esta empresa! - ¡Verifique!</translation>
        </message>
        <message>
            <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
            <translation>¡Almacén inexistente o no pertenece a la empresa seleccionada!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
        </message>
        <message>
            <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
            <translation>¡Material no registrado en el almacén indicado o inexistente!</translation>
        </message>
        <message>
            <source>Material não Existente !</source>
            <translation>¡Material inexistente!</translation>
        </message>
        <message>
            <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
            <translation>El usuario conectado no tiene permiso para solicitar la compra de este material. ¡Verifique el permiso &quot;Solicitar Compra&quot; en el registro de grupos de Familia!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</source>
            <translation>ATENCIÓN: ¡El material indicado no tiene un stock estándar registrado!</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATENCIÓN: ¡Según la identificación de este material, no está liberado para compra! </translation>
        </message>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>¡No será posible comprar este material, pues su grupo está desactivado! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
        </message>
        <message>
            <source>Funcionário Inexistente !</source>
            <translation>¡Empleado inexistente!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
            <translation>¡Se debe indicar el material antes de seleccionar la cuenta contable!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho !</source>
            <translation>¡Se debe indicar el material antes de seleccionar el compromiso!</translation>
        </message>
        <message>
            <source>Conta contábil inexistente !</source>
            <translation>¡Cuenta contable inexistente!</translation>
        </message>
        <message>
            <source>Empenho Inexistente !</source>
            <translation>¡Compromiso inexistente!</translation>
        </message>
        <message>
            <source>Empenho Desativado!!</source>
            <translation>¡¡Compromiso desactivado!!</translation>
        </message>
        <message>
            <source>Código conta contábil informado não existe</source>
            <translation>El código de cuenta contable indicado no existe</translation>
        </message>
        <message>
            <source>Conta contábil inválida para esta empresa</source>
            <translation>Cuenta contable inválida para esta empresa</translation>
        </message>
        <message>
            <source>Conta contábil inválida para o material informado (Material: %1).</source>
            <translation>Cuenta contable inválida para el material indicado (Material: %1).</translation>
        </message>
        <message>
            <source>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: %1).</source>
            <translation>Solo se permite usar las cuentas contables configuradas en la pestaña &quot;Consumo&quot; del registro del grupo de este material (Grupo: %1).</translation>
        </message>
        <message>
            <source>Objeto de Custo Inexistente !</source>
            <translation>¡Objeto de Costo inexistente!</translation>
        </message>
        <message>
            <source>Objeto de Custo não esta Ativo!!</source>
            <translation>¡¡El Objeto de Costo no está activo!!</translation>
        </message>
        <message>
            <source>Ordem de Serviço Inexistente ou Encerrada!</source>
            <translation>¡Orden de Servicio inexistente o cerrada!</translation>
        </message>
        <message>
            <source>Material deve ser informado antes de selecionar o empenho!</source>
            <translation>¡Se debe indicar el material antes de seleccionar el compromiso!</translation>
        </message>
    </context>
    <context>
        <name>TF_EntryGrid5</name>
        <message>
            <source>&amp;Novo</source>
            <translation>&amp;Nuevo</translation>
        </message>
        <message>
            <source>&amp;Altera</source>
            <translation>&amp;Edita</translation>
        </message>
        <message>
            <source>&amp;Exclui</source>
            <translation>&amp;Borra</translation>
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
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>Listagem </source>
            <translation>Listado </translation>
        </message>
        <message>
            <source>Filtro ativo:</source>
            <translation>Filtro activo:</translation>
        </message>
    </context>
    <context>
        <name>TF_Erro</name>
        <message>
            <source>Mensagem</source>
            <translation>Mensaje</translation>
        </message>
        <message>
            <source>&amp;OK</source>
            <translation>&amp;OK</translation>
        </message>
        <message>
            <source>&amp;Copiar informações técnicas</source>
            <translation>&amp;Copiar información técnica</translation>
        </message>
        <message>
            <source>Copiar informações técnicas</source>
            <translation>Copiar información técnica</translation>
        </message>
        <message>
            <source>Fechar</source>
            <translation>Cerrar</translation>
        </message>
    </context>
    <context>
        <name>TF_FiltroGlobal2</name>
        <message>
            <source>Erro no Critério de Seleção!</source>
            <translation>¡Error en el criterio de selección!</translation>
        </message>
        <message>
            <source>E</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>OU</source>
            <translation>O</translation>
        </message>
        <message>
            <source>CONTENDO</source>
            <translation>CONTIENE</translation>
        </message>
        <message>
            <source>DENTRO</source>
            <translation>EN LA LISTA</translation>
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
            <translation>TERMINA CON</translation>
        </message>
        <message>
            <source>IGUAL</source>
            <translation>IGUAL</translation>
        </message>
        <message>
            <source>INICIADO</source>
            <translation>EMPIEZA CON</translation>
        </message>
        <message>
            <source>MAIOR</source>
            <translation>MAYOR</translation>
        </message>
        <message>
            <source>MAIOR IGUAL</source>
            <translation>MAYOR O IGUAL</translation>
        </message>
        <message>
            <source>MENOR</source>
            <translation>MENOR</translation>
        </message>
        <message>
            <source>MENOR IGUAL</source>
            <translation>MENOR O IGUAL</translation>
        </message>
        <message>
            <source>NULO</source>
            <translation>VACÍO</translation>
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
            <translation>Criterio de selección</translation>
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
            <translation>Añade un criterio</translation>
        </message>
        <message>
            <source>Exclui o critério marcado</source>
            <translation>Borra el criterio marcado</translation>
        </message>
        <message>
            <source>Data Inválida!</source>
            <translation>¡Fecha inválida!</translation>
        </message>
        <message>
            <source>Formato válido : DD/MM/AAAA</source>
            <translation>Formato válido: DD/MM/AAAA</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal</name>
        <message>
            <source>Pesquisa </source>
            <translation>Búsqueda </translation>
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
            <translation>&amp;Buscar</translation>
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
            <translation>Modo de búsqueda:</translation>
        </message>
        <message>
            <source>Conteúdo</source>
            <translation>Contenido</translation>
        </message>
        <message>
            <source>Iniciado por</source>
            <translation>Empieza con</translation>
        </message>
        <message>
            <source>Finalizado por</source>
            <translation>Termina con</translation>
        </message>
        <message>
            <source>Erro no filtro!</source>
            <translation>¡Error en el filtro!</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5</name>
        <message>
            <source>Contendo</source>
            <translation>Contiene</translation>
        </message>
        <message>
            <source>Iniciado</source>
            <translation>Empieza con</translation>
        </message>
        <message>
            <source>Finalizado</source>
            <translation>Termina con</translation>
        </message>
        <message>
            <source>Pesquisa </source>
            <translation>Búsqueda </translation>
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
            <translation>&amp;Buscar</translation>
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
            <translation>&amp;Mayúsculas</translation>
        </message>
        <message>
            <source>Mi&amp;núsculas</source>
            <translation>Mi&amp;núsculas</translation>
        </message>
        <message>
            <source>&amp;Idêntico</source>
            <translation>&amp;Idéntico</translation>
        </message>
    </context>
    <context>
        <name>TF_PesquisaGlobal5Report</name>
        <message>
            <source>Ativos</source>
            <translation>Activos</translation>
        </message>
        <message>
            <source>Inativos</source>
            <translation>Inactivos</translation>
        </message>
        <message>
            <source>Todos</source>
            <translation>Todos</translation>
        </message>
        <message>
            <source>Nenhum</source>
            <translation>Ninguno</translation>
        </message>
        <message>
            <source>Inverter</source>
            <translation>Invertir</translation>
        </message>
        <message>
            <source>Informe uma das situações, "Ativo" ou "Inativo" !</source>
            <translation>¡Indique una de las situaciones, "Activo" o "Inactivo"!</translation>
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
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Clave</translation>
        </message>
        <message>
            <source>Espécie</source>
            <translation>Especie</translation>
        </message>
        <message>
            <source>Documento</source>
            <translation>Documento</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Inconsistências Contábeis</source>
            <translation>Inconsistencias contables</translation>
        </message>
        <message>
            <source>&amp;Imprime</source>
            <translation>&amp;Imprime</translation>
        </message>
        <message>
            <source>Imprimir o relatório</source>
            <translation>Imprimir el informe</translation>
        </message>
        <message>
            <source>Relação Inconsistências Contabilização</source>
            <translation>Relación de inconsistencias de contabilización</translation>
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
            <translation>Emisión:</translation>
        </message>
        <message>
            <source>Pag.:</source>
            <translation>Pág.:</translation>
        </message>
    </context>
    <context>
        <name>TF_Relatorio_Default5</name>
        <message>
            <source>Visualização</source>
            <translation>Vista previa</translation>
        </message>
        <message>
            <source>Título do Relatório</source>
            <translation>Título del informe</translation>
        </message>
        <message>
            <source>Emissão:</source>
            <translation>Emisión:</translation>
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
            <translation>&amp;Salir</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacaoCompraLote</name>
        <message>
            <source>Data/hora do servidor é muito diferente do computador local.</source>
            <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) não tem valor. Informe 1 se a empresa baixa solicitações de compra ou 0 se não baixa.</source>
            <translation>La configuración %1 (ZAVIK.CONFIG_ZAVIK) no tiene valor. Indique 1 si la empresa da de baja solicitudes de compra o 0 si no.</translation>
        </message>
        <message>
            <source>A configuração %1 (ZAVIK.CONFIG_ZAVIK) tem o valor &quot;%2&quot;, que não é um número inteiro. Informe 1 ou 0.</source>
            <translation>La configuración %1 (ZAVIK.CONFIG_ZAVIK) tiene el valor &quot;%2&quot;, que no es un número entero. Indique 1 o 0.</translation>
        </message>
        <message>
            <source>Solicitação Compra</source>
            <translation>Solicitud de Compra</translation>
        </message>
        <message>
            <source>Fechamento</source>
            <translation>Cierre</translation>
        </message>
        <message>
            <source>Aprovação</source>
            <translation>Aprobación</translation>
        </message>
        <message>
            <source>Solicitações Relacionadas</source>
            <translation>Solicitudes Relacionadas</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Clave</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Año</translation>
        </message>
        <message>
            <source>Nº Solicitação</source>
            <translation>Nº Solicitud</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Origem</source>
            <translation>Origen</translation>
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
            <translation>Usuario</translation>
        </message>
        <message>
            <source>Qtde</source>
            <translation>Cant.</translation>
        </message>
        <message>
            <source>Ag. Aprovação</source>
            <translation>Esp. Aprob.</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Aprobadas</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Rechazadas</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>En Compra</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Compradas</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Bajas</translation>
        </message>
        <message>
            <source>Solicitação de Compra</source>
            <translation>Solicitud de Compra</translation>
        </message>
        <message>
            <source>Data Inicial</source>
            <translation>Fecha Inicial</translation>
        </message>
        <message>
            <source>Data Final</source>
            <translation>Fecha Final</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Esperando Aprobación</translation>
        </message>
        <message>
            <source>Não Aprovadas</source>
            <translation>No Aprobadas</translation>
        </message>
        <message>
            <source>Em Compras</source>
            <translation>En Compra</translation>
        </message>
        <message>
            <source>Incompletas</source>
            <translation>Incompletas</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não foi informada a descrição da Solicitação.</source>
            <translation>¡ATENCIÓN! No se indicó la descripción de la Solicitud.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacaoCompraLoteDetalhe</name>
        <message>
            <source>&amp;Fechar</source>
            <translation>&amp;Cerrar</translation>
        </message>
        <message>
            <source>Estoque</source>
            <translation>Stock</translation>
        </message>
        <message>
            <source>Aplicação Direta</source>
            <translation>Aplicación Directa</translation>
        </message>
        <message>
            <source>Conta Contábil</source>
            <translation>Cuenta Contable</translation>
        </message>
        <message>
            <source>Empenho</source>
            <translation>Compromiso</translation>
        </message>
        <message>
            <source>Chave</source>
            <translation>Clave</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Año</translation>
        </message>
        <message>
            <source>N° Solicitação</source>
            <translation>N° Solicitud</translation>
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
            <translation>Cant.</translation>
        </message>
        <message>
            <source>Und</source>
            <translation>Ud.</translation>
        </message>
        <message>
            <source>Obj. de Custo</source>
            <translation>Obj. de Costo</translation>
        </message>
        <message>
            <source>Data Aprovação</source>
            <translation>Fecha Aprobación</translation>
        </message>
        <message>
            <source>Usuário Aprovação</source>
            <translation>Usuario Aprobación</translation>
        </message>
        <message>
            <source>Detalhe Solicitação de Compra </source>
            <translation>Detalle Solicitud de Compra </translation>
        </message>
        <message>
            <source>Fechar/Reabrir Solicitação</source>
            <translation>Cerrar/Reabrir Solicitud</translation>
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
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Tipo Solicitação</source>
            <translation>Tipo de Solicitud</translation>
        </message>
        <message>
            <source>Almoxarifado</source>
            <translation>Almacén</translation>
        </message>
        <message>
            <source>Pesquisar Almoxarifado</source>
            <translation>Buscar Almacén</translation>
        </message>
        <message>
            <source>Solicitante</source>
            <translation>Solicitante</translation>
        </message>
        <message>
            <source>Pesquisar Solicitante</source>
            <translation>Buscar Solicitante</translation>
        </message>
        <message>
            <source>Ordem Serviço</source>
            <translation>Orden de Servicio</translation>
        </message>
        <message>
            <source>Pesquisar Ordem Serviço</source>
            <translation>Buscar Orden de Servicio</translation>
        </message>
        <message>
            <source>Prioridade Compra</source>
            <translation>Prioridad de Compra</translation>
        </message>
        <message>
            <source>Uso Interno</source>
            <translation>Uso Interno</translation>
        </message>
        <message>
            <source>Situação</source>
            <translation>Situación</translation>
        </message>
        <message>
            <source>Usuário: </source>
            <translation>Usuario: </translation>
        </message>
        <message>
            <source>Data: </source>
            <translation>Fecha: </translation>
        </message>
        <message>
            <source>&amp;Adicionar</source>
            <translation>&amp;Añadir</translation>
        </message>
        <message>
            <source>&amp;Modificar</source>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>E&amp;xcluir</source>
            <translation>&amp;Borrar</translation>
        </message>
        <message>
            <source>Aguardando Aprovação</source>
            <translation>Esperando Aprobación</translation>
        </message>
        <message>
            <source>Aprovadas</source>
            <translation>Aprobadas</translation>
        </message>
        <message>
            <source>Reprovadas</source>
            <translation>Rechazadas</translation>
        </message>
        <message>
            <source>Em Compra</source>
            <translation>En Compra</translation>
        </message>
        <message>
            <source>Compradas</source>
            <translation>Compradas</translation>
        </message>
        <message>
            <source>Baixadas</source>
            <translation>Dadas de baja</translation>
        </message>
        <message>
            <source>&amp;Reabrir</source>
            <translation>&amp;Reabrir</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. A pasta temporária do sistema não existe.</source>
            <translation>El informe de cierre no se puede grabar en la carpeta temporal del usuario. La carpeta temporal del sistema no existe.</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário. %1</source>
            <translation>El informe de cierre no se puede grabar en la carpeta temporal del usuario. %1</translation>
        </message>
        <message>
            <source>O relatório de fechamento não pode ser gravado na pasta temporária do usuário: a pasta %1 não permite gravação.</source>
            <translation>El informe de cierre no se puede grabar en la carpeta temporal del usuario: la carpeta %1 no permite escritura.</translation>
        </message>
        <message>
            <source>ATENÇÃO! Não existem solicitações para excluir.</source>
            <translation>¡ATENCIÓN! No hay solicitudes para borrar.</translation>
        </message>
        <message>
            <source>Almoxarifado não cadastrado!</source>
            <translation>¡Almacén no registrado!</translation>
        </message>
        <message>
            <source>Funcionário não cadastrado!</source>
            <translation>¡Empleado no registrado!</translation>
        </message>
        <message>
            <source>Ordem Serviço não cadastrada!</source>
            <translation>¡Orden de Servicio no registrada!</translation>
        </message>
        <message>
            <source>Náo há itens informados na Solicitação de Compra</source>
            <translation>No hay ítems en la Solicitud de Compra</translation>
        </message>
        <message>
            <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
            <translation>Solo es posible reabrir Solicitudes de Compra en la situación &quot;Esperando Aprobación&quot;.</translation>
        </message>
        <message>
            <source>Deseja reabrir a Solicitação de Compra?</source>
            <translation>¿Desea reabrir la Solicitud de Compra?</translation>
        </message>
        <message>
            <source>Deseja fechar a Solicitação de Compra?</source>
            <translation>¿Desea cerrar la Solicitud de Compra?</translation>
        </message>
        <message>
            <source>Não foi possível ler o relatório de fechamento %1: %2</source>
            <translation>No fue posible leer el informe de cierre %1: %2</translation>
        </message>
        <message>
            <source>O relatório de fechamento %1 está vazio.</source>
            <translation>El informe de cierre %1 está vacío.</translation>
        </message>
    </context>
    <context>
        <name>TF_SolicitacoesPendentes</name>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Solicitudes Pendientes</translation>
        </message>
        <message>
            <source>Empresa</source>
            <translation>Empresa</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Ano</source>
            <translation>Año</translation>
        </message>
        <message>
            <source>Número</source>
            <translation>Número</translation>
        </message>
        <message>
            <source>Quantidade</source>
            <translation>Cantidad</translation>
        </message>
    </context>
    <context>
        <name>zavik::i18n::ToolkitLocalizer</name>
        <message>
            <source>&lt;Nenhum dado para exibir&gt;</source>
            <translation>&lt;No hay datos para mostrar&gt;</translation>
        </message>
        <message>
            <source>Limpar</source>
            <translation>Borrar</translation>
        </message>
        <message>
            <source>Hoje</source>
            <translation>Hoy</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::AnexosPage</name>
        <message>
            <source>Não foi possível criar a pasta temporária dos anexos: %1</source>
            <translation>No fue posible crear la carpeta temporal de los adjuntos: %1</translation>
        </message>
        <message>
            <source>A pasta temporária dos anexos não é segura: %1</source>
            <translation>La carpeta temporal de los adjuntos no es segura: %1</translation>
        </message>
        <message>
            <source>Não foi possível abrir o arquivo %1: nenhum programa do sistema o abre.</source>
            <translation>No fue posible abrir el archivo %1: ningún programa del sistema lo abre.</translation>
        </message>
        <message>
            <source>Descrição</source>
            <translation>Descripción</translation>
        </message>
        <message>
            <source>Nome Arquivo</source>
            <translation>Nombre Archivo</translation>
        </message>
        <message>
            <source>Envia p/ Fornecedor</source>
            <translation>Envía al Proveedor</translation>
        </message>
        <message>
            <source>Usuário</source>
            <translation>Usuario</translation>
        </message>
        <message>
            <source>Data</source>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Adiciona Anexo</source>
            <translation>Añade Adjunto</translation>
        </message>
        <message>
            <source>Exclui Anexo</source>
            <translation>Borra Adjunto</translation>
        </message>
        <message>
            <source>Visualizar Anexo</source>
            <translation>Ver Adjunto</translation>
        </message>
        <message>
            <source>Salvar Anexo Como</source>
            <translation>Guardar Adjunto Como</translation>
        </message>
        <message>
            <source>O arquivo %1 não foi encontrado; nada foi anexado.</source>
            <translation>No se encontró el archivo %1; no se adjuntó nada.</translation>
        </message>
        <message>
            <source>O arquivo %1 está vazio (0 bytes); nada foi anexado.</source>
            <translation>El archivo %1 está vacío (0 bytes); no se adjuntó nada.</translation>
        </message>
        <message>
            <source>O arquivo %1 tem %2 MB, mais que o máximo de %3 MB permitido para anexos; nada foi anexado.</source>
            <translation>El archivo %1 tiene %2 MB, más que el máximo de %3 MB permitido para adjuntos; no se adjuntó nada.</translation>
        </message>
        <message>
            <source>Não foi possível ler o arquivo %1 (%2); nada foi anexado.</source>
            <translation>No fue posible leer el archivo %1 (%2); no se adjuntó nada.</translation>
        </message>
        <message>
            <source>O arquivo %1 mudou ou não pôde ser lido por inteiro; nada foi anexado.</source>
            <translation>El archivo %1 cambió o no se pudo leer entero; no se adjuntó nada.</translation>
        </message>
        <message>
            <source>Deseja excluir o arquivo?</source>
            <translation>¿Desea borrar el archivo?</translation>
        </message>
        <message>
            <source>Não foi possível gravar o arquivo %1 (%2).</source>
            <translation>No fue posible grabar el archivo %1 (%2).</translation>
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
            <translation>Consumo</translation>
        </message>
        <message>
            <source>Solicitações e Compras Pendentes</source>
            <translation>Solicitudes y Compras Pendientes</translation>
        </message>
        <message>
            <source>Atual</source>
            <translation>Actual</translation>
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
            <translation>Mes actual</translation>
        </message>
        <message>
            <source>Mês anterior</source>
            <translation>Mes anterior</translation>
        </message>
        <message>
            <source>Consumo Médio</source>
            <translation>Consumo Medio</translation>
        </message>
        <message>
            <source>Solicitações Pendentes</source>
            <translation>Solicitudes Pendientes</translation>
        </message>
        <message>
            <source>Ordens Pendentes</source>
            <translation>Órdenes Pendientes</translation>
        </message>
        <message>
            <source>Preço da última compra</source>
            <translation>Precio de la última compra</translation>
        </message>
    </context>
    <context>
        <name>zavik::purchasing::SolicitacaoCompraLinhas</name>
        <message>
            <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
            <translation>¡No será posible comprar este material, pues su grupo está desactivado! </translation>
        </message>
        <message>
            <source>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
            <translation>(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
        </message>
        <message>
            <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
            <translation>No se permite mezclar ítems de &quot;Aplicación Directa&quot; y &quot;Stock&quot; en la misma solicitud de compra</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o </source>
            <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene Reglas de Aprobación de compras tipo &quot;Aplicación Directa&quot; para el </translation>
        </message>
        <message>
            <source>Objeto de Custo: %1</source>
            <translation>Objeto de Costo: %1</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Aprobación para el Objeto de Costo %1 difiere de la regla de los ítems ya incluidos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 diverge da regra dos ítens já incluídos!</source>
            <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Aprobación (POR VALOR) para el Objeto de Costo %1 difiere de la regla de los ítems ya incluidos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</source>
            <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene Reglas de Aprobación de compras tipo &quot;Stock&quot; para la Familia: %1 - %2 y el Grupo: %3 - %4</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Aprobación para la Familia %1 - %2 y Grupo %3 - %4 difiere de la regla de los ítems ya incluidos!</translation>
        </message>
        <message>
            <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
            <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Aprobación (POR VALOR) para la Familia %1 - %2 y Grupo %3 - %4 difiere de la regla de los ítems ya incluidos!</translation>
        </message>
        <message>
            <source>Material não pertence ao almoxarifado informado, verifique!</source>
            <translation>El material no pertenece al almacén indicado, ¡verifique!</translation>
        </message>
        <message>
            <source>Não é possível realizar esta operação com um material bloqueado !</source>
            <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
        </message>
        <message>
            <source>Material inexistente ou não permitido!</source>
            <translation>¡Material inexistente o no permitido!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
            <translation>ATENCIÓN: ¡Indique un material válido, pues este es un producto!</translation>
        </message>
        <message>
            <source>Material imcompatível com o tipo de solicitação</source>
            <translation>Material incompatible con el tipo de solicitud</translation>
        </message>
        <message>
            <source>Para o tipo de soliticação:</source>
            <translation>Para el tipo de solicitud:</translation>
        </message>
        <message>
            <source>1) ESTOQUE: somente serão aceitos materiais de estoque</source>
            <translation>1) STOCK: solo se aceptarán materiales de stock</translation>
        </message>
        <message>
            <source>2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
            <translation>2) APLICACIÓN DIRECTA: acepta materiales de stock y materiales de aplicación directa</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
            <translation>ATENCIÓN: ¡Este material no tiene una unidad de conversión predeterminada!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Este material não está liberado para compra.</source>
            <translation>ATENCIÓN: Este material no está liberado para compra.</translation>
        </message>
        <message>
            <source>Por favor entre em contato com o Departamento de Compras.</source>
            <translation>Por favor, póngase en contacto con el Departamento de Compras.</translation>
        </message>
        <message>
            <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
            <translation>ATENCIÓN: ¡Según la identificación de este material, no está liberado para compra! </translation>
        </message>
        <message>
            <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
            <translation>ATENCIÓN: Objeto de costo no indicado para el usuario actual. ¡Verifique!</translation>
        </message>
        <message>
            <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
            <translation>ATENCIÓN: ¡El usuario actual no tiene permiso para usar el objeto de costo indicado!</translation>
        </message>
        <message>
            <source>A quantidade deve ser maior ZERO !</source>
            <translation>¡La cantidad debe ser mayor que CERO!</translation>
        </message>
        <message>
            <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
            <translation>¡Objeto de Costo no permitido para esta Cuenta Contable! ¡Verifique la Tabla de Prorrateo! </translation>
        </message>
        <message>
            <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
            <translation>¡Cuenta Contable inválida o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
        </message>
        <message>
            <source>A data de solicitação (%1)</source>
            <translation>La fecha de solicitud (%1)</translation>
        </message>
        <message>
            <source>não pode ser maior do que a</source>
            <translation>no puede ser posterior a la</translation>
        </message>
        <message>
            <source>data prevista para entrega (%2).</source>
            <translation>fecha prevista de entrega (%2).</translation>
        </message>
        <message>
            <source>É necessário informar a Conta contábil!</source>
            <translation>¡Es necesario indicar la Cuenta contable!</translation>
        </message>
        <message>
            <source>É necessário informar o Empenho !</source>
            <translation>¡Es necesario indicar el Compromiso!</translation>
        </message>
        <message>
            <source>Precisa digitar Solicitante !</source>
            <translation>¡Es necesario indicar el Solicitante!</translation>
        </message>
        <message>
            <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
            <translation>ATENCIÓN: Almacén no registrado para este material. ¡Verifique el registro de Materiales!</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::DateEdit</name>
        <message>
            <source>'%1' não é uma data válida</source>
            <translation>'%1' no es una fecha válida</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::Exceptions</name>
        <message>
            <source>Erro desconhecido</source>
            <translation>Error desconocido</translation>
        </message>
    </context>
    <context>
        <name>zavik::ui::MessageService</name>
        <message>
            <source>Advertência</source>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>Erro</source>
            <translation>Error</translation>
        </message>
        <message>
            <source>Informação</source>
            <translation>Información</translation>
        </message>
        <message>
            <source>Confirmação</source>
            <translation>Confirmación</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>&amp;Sim</source>
            <translation>&amp;Sí</translation>
        </message>
        <message>
            <source>&amp;Não</source>
            <translation>&amp;No</translation>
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

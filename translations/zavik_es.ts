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

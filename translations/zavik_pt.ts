<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="pt_BR">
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
<context>
    <name>zavik::ui::Exceptions</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Erro desconhecido</translation>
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
</context>
<context>
    <name>TF_DetailGrid2</name>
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
</context>
<context>
    <name>zavik::ui::DateEdit</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; não é uma data válida</translation>
    </message>
</context>
</TS>

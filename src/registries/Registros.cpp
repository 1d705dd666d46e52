#include "registries/Registros.h"

namespace {

using Editor = ColunaRegistro::Editor;

NomeDataset relvanta(const QString &dataset)
{
    return { QStringLiteral("dtmRelvanta"), dataset };
}

const NomeDataset usuarios { QStringLiteral("dtmSistema"), QStringLiteral("tblUsuarios") };
const NomeDataset relatorios { QStringLiteral("dtmSistema"), QStringLiteral("tblRelatorios") };
const NomeDataset funcoes { QStringLiteral("dtmTalvo"), QStringLiteral("tblFuncoes") };

ColunaRegistro texto(const QString &titulo, const QString &campo, int largura)
{
    // Aggregate initialization fills titulo, campo and largura. editor stays Texto and the list
    // and lookup fields stay empty.
    return { titulo, campo, largura };
}

// "Situação" of a catalogue row: active ("A") or inactive ("I"), chosen
// in a list (a value stored otherwise is shown as it is).
ColunaRegistro situacao()
{
    ColunaRegistro c { QStringLiteral("Situação"), QStringLiteral("TP_SITUACAO"), 11, Editor::Lista };
    // Each pair is shown text then stored value, so the grid shows "Ativo" and stores "A".
    c.itens = { { QStringLiteral("Ativo"), QStringLiteral("A") }, { QStringLiteral("Inativo"), QStringLiteral("I") } };
    return c;
}

QList<ColunaRegistro> perfis()
{
    // Client and prospect profiles share these three columns: description, code and situation.
    return { texto(QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), 75),
        texto(QStringLiteral("Código"), QStringLiteral("CD_PERFIL"), 10), situacao() };
}

ColunaRegistro regiao()
{
    // The grid shows TX_REGIAO, the dataset's lookup field of ID_REGIAO. Editing picks a
    // tblRegioes row by TX_NOME and stores that row's ID_REGIAO.
    ColunaRegistro coluna { QStringLiteral("Região"), QStringLiteral("TX_REGIAO"), 46, Editor::Consulta };
    coluna.consulta = relvanta(QStringLiteral("tblRegioes"));
    coluna.campoChave = QStringLiteral("ID_REGIAO");
    coluna.chaveConsulta = QStringLiteral("ID_REGIAO");
    coluna.campoExibido = QStringLiteral("TX_NOME");
    coluna.larguraConsulta = 60;
    return coluna;
}

// A geography table: name and region columns over its own dataset, after
// the users, the report templates, the regions and the tables it hangs on.
DescritorRegistro geografia(
    const QString &titulo, const QString &classe, const QString &coluna, const QStringList &cadeia)
{
    // The edited dataset is the last of the chain. abertos starts with users and report templates,
    // then each chain dataset in order. For Cidades that gives usuarios, relatorios, tblRegioes,
    // tblEstados, tblCidades.
    DescritorRegistro d { titulo, classe, relvanta(cadeia.last()), { usuarios, relatorios } };
    for (const QString &nome : cadeia)
        d.abertos.append(relvanta(nome));
    d.colunas = { texto(coluna, QStringLiteral("TX_NOME"), 50), regiao() };
    // None of the geography windows becomes the error log's current form when created.
    d.passoBase = false;
    return d;
}

// A table with one description column.
DescritorRegistro descricao(const QString &titulo, const QString &classe, const QString &dataset, bool passoBase)
{
    // Users are opened before the edited dataset, and the single description column is 97
    // characters wide.
    return { titulo, classe, relvanta(dataset), { usuarios, relvanta(dataset) },
        { texto(QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), 97) }, passoBase };
}

QList<DescritorRegistro> criar()
{
    const QString regioes = QStringLiteral("tblRegioes");
    const QString estados = QStringLiteral("tblEstados");
    const QString cidades = QStringLiteral("tblCidades");

    // A one-character check column, used only by the Situações entry.
    ColunaRegistro padrao { QStringLiteral("Padrão"), QStringLiteral("TP_PADRAO"), 1, Editor::Marcacao };
    // Brace entries fill DescritorRegistro in field order: titulo, classe, editado, abertos,
    // colunas, passoBase. The two profile entries open their own dataset before the users, unlike
    // the others.
    return {
        { QStringLiteral("Perfis de Clientes"), QStringLiteral("TcadPerfisClientes"),
            relvanta(QStringLiteral("tblPerfisClientes")), { relvanta(QStringLiteral("tblPerfisClientes")), usuarios },
            perfis(), true },
        { QStringLiteral("Perfis de Potenciais"), QStringLiteral("TcadPerfisPotenciais"),
            relvanta(QStringLiteral("tblPerfisPotenciais")),
            { relvanta(QStringLiteral("tblPerfisPotenciais")), usuarios }, perfis(), false },
        descricao(
            QStringLiteral("Atividades"), QStringLiteral("TcadAtividades"), QStringLiteral("tblAtividades"), true),
        descricao(QStringLiteral("Segmentos"), QStringLiteral("TcadSegmentos"), QStringLiteral("tblSegmentos"), true),
        descricao(QStringLiteral("Origens"), QStringLiteral("TcadOrigens"), QStringLiteral("tblOrigens"), false),
        descricao(QStringLiteral("Ações"), QStringLiteral("TcadAcoes"), QStringLiteral("tblAcoes"), false),
        { QStringLiteral("Situações"), QStringLiteral("TcadSituacoes"), relvanta(QStringLiteral("tblSituacoes")),
            { usuarios, relvanta(QStringLiteral("tblSituacoes")) },
            { texto(QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), 80), padrao, situacao() }, true },
        { QStringLiteral("Funções"), QStringLiteral("TcadFuncoes"), funcoes, { usuarios, funcoes },
            { texto(QStringLiteral("Descrição"), QStringLiteral("TX_DESCRICAO"), 58),
                texto(QStringLiteral("Valor do Salário"), QStringLiteral("VL_SALARIO"), 13),
                texto(QStringLiteral("Periculosidade(%)"), QStringLiteral("PR_PERICULOSIDADE"), 10),
                texto(QStringLiteral("CBO"), QStringLiteral("TX_CBO"), 10) },
            true },
        { QStringLiteral("Atendentes"), QStringLiteral("TcadAtendentes"), relvanta(QStringLiteral("tblAtendentes")),
            { usuarios, relvanta(QStringLiteral("tblConfiguracao")), relvanta(QStringLiteral("tblAtendentes")) },
            { texto(QStringLiteral("Nome"), QStringLiteral("TX_NOME"), 97) }, false },
        { QStringLiteral("Regiões"), QStringLiteral("TcadRegioes"), relvanta(regioes),
            { usuarios, relatorios, relvanta(regioes) },
            { texto(QStringLiteral("Nome"), QStringLiteral("TX_NOME"), 97) }, false },
        geografia(QStringLiteral("Países"), QStringLiteral("TcadPaises"), QStringLiteral("País"),
            { regioes, QStringLiteral("tblPaises") }),
        geografia(
            QStringLiteral("Estados"), QStringLiteral("TcadEstados"), QStringLiteral("Estado"), { regioes, estados }),
        geografia(QStringLiteral("Cidades"), QStringLiteral("TcadCidades"), QStringLiteral("Cidade"),
            { regioes, estados, cidades }),
        geografia(QStringLiteral("Bairros"), QStringLiteral("TcadBairros"), QStringLiteral("Bairro"),
            { regioes, estados, cidades, QStringLiteral("tblBairros") }),
    };
}

} // namespace

const QList<DescritorRegistro> &Registros::Todos()
{
    // As a function-local static, criar runs on the first call only. The returned reference and
    // the element pointers given out by Descritor stay valid from then on.
    static const QList<DescritorRegistro> todos = criar();
    return todos;
}

const DescritorRegistro *Registros::Descritor(const QString &classe)
{
    // Linear search on the exact, case-sensitive class name, returning the first match. For
    // example, "TcadSegmentos" yields the Segmentos descriptor.
    for (const DescritorRegistro &d : Todos()) {
        if (d.classe == classe)
            return &d;
    }
    return nullptr;
}

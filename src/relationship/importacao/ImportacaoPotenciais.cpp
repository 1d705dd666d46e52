/*
 * Imports prospects, their contacts and their history from files read by TabelaTexto. Each public
 * import builds a table from its own field list, opens the datasets it needs, and hands Importar a
 * callback that writes one record and answers Novo, Atualizado, Ignorado or Falhou. Importar reads
 * the file and refuses it without a CD_POTENCIAL column. It then drives the progress window,
 * counts the outcomes and collects a reason line for each ignored record. A cancel or a failed
 * write stops it and clears Resultado::ok. Contacts and history attach only to prospects already
 * present, found through Localizar.
 */
#include "relationship/importacao/ImportacaoPotenciais.h"

#include "data/Connection.h"
#include "data/DatasetAberto.h"
#include "data/TabelaTexto.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"
#include "relationship/LocalizacaoPotencial.h"
#include "relationship/udtmRelvanta.h"
#include "system/udtmSistema.h"

#include <QDate>

namespace {

using Tipo = TabelaTexto::Tipo;

// ID_SEGMENTO and ID_ATIVIDADE are read as integers, so they can be checked against their own
// tables through Existe.
QList<TabelaTexto::Campo> camposPotenciais()
{
    return { { "CD_POTENCIAL", 10 }, { "TP_POTENCIAL", 1 }, { "TX_NOME", 60 }, { "TX_FANTASIA", 60 },
        { "TX_ENDERECO", 60 }, { "TX_BAIRRO", 60 }, { "TX_CIDADE", 60 }, { "TX_ESTADO", 2 }, { "TX_CEP", 9 },
        { "TX_CONTATO", 60 }, { "TX_TELEFONE", 40 }, { "TX_TELEFONE_1", 40 }, { "TX_TELEFONE_2", 40 },
        { "TX_TELEFONE_3", 40 }, { "TX_TELEFONE_4", 40 }, { "TX_CELULAR", 40 }, { "TX_FAX", 40 }, { "TX_EMAIL", 60 },
        { "TX_WEBSITE", 60 }, { "TX_IE", 20 }, { "TX_CNPJ", 20 }, { "TX_IM", 40 }, { "TX_CI", 20 }, { "TX_CPF", 20 },
        { "TL_OBSERVACOES", 0 }, { "TX_FORNECEDOR", 60 }, { "ID_SEGMENTO", 0, Tipo::Inteiro },
        { "ID_ATIVIDADE", 0, Tipo::Inteiro }, { "TP_SITUACAO", 1 } };
}

// Each contact names its prospect by CD_POTENCIAL and carries up to three phones, which
// GravarContato joins into TX_COMERCIAL.
QList<TabelaTexto::Campo> camposContatos()
{
    return { { "CD_POTENCIAL", 10 }, { "TX_NOME", 60 }, { "TX_SETOR", 40 }, { "TX_TELEFONE", 40 },
        { "TX_TELEFONE_1", 40 }, { "TX_TELEFONE_2", 40 }, { "TX_CELULAR", 40 }, { "TX_EMAIL", 60 },
        { "TX_NASCIMENTO", 10 } };
}

// DT_HISTORICO is read as a date. TX_ACAO and TX_RESPONSAVEL are texts that GravarHistorico turns
// into ids through Catalogar.
QList<TabelaTexto::Campo> camposHistorico()
{
    return { { "CD_POTENCIAL", 10 }, { "DT_HISTORICO", 0, Tipo::Data }, { "TX_ACAO", 60 }, { "TX_CONTATO", 60 },
        { "TX_RESPONSAVEL", 60 }, { "TP_SITUACAO", 1 }, { "TL_OBSERVACOES", 255 } };
}

// An empty text empties the column.
QVariant valorOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

QString ImportacaoPotenciais::PerguntarArquivo(const QString &titulo)
{
    return Services::prompter().openFile(titulo, FiltroArquivo, ExtensaoArquivo);
}

QString ImportacaoPotenciais::MensagemInterrompida(int gravados)
{
    return QStringLiteral("Importação interrompida.\n%1 registro(s) gravado(s) até aqui.").arg(gravados);
}

QString ImportacaoPotenciais::MensagemFalha(int registro, int gravados)
{
    return QStringLiteral("A importação parou no registro %1, que não pôde ser gravado.\n"
                          "%2 registro(s) gravado(s) antes dele.")
        .arg(registro)
        .arg(gravados);
}

// The counts come first, then at most 20 ignored-record lines. With 25 ignored records, the first
// 20 are listed and the text ends with "... e mais 5.".
QString ImportacaoPotenciais::MensagemConcluida(const Resultado &resultado)
{
    constexpr int Listados = 20;
    QString texto = QStringLiteral("Importação concluída.\n%1 registro(s) gravado(s).\n%2 registro(s) no arquivo: "
                                   "%3 novo(s), %4 atualizado(s), %5 ignorado(s).")
                        .arg(resultado.gravados)
                        .arg(resultado.registros)
                        .arg(resultado.novos)
                        .arg(resultado.atualizados)
                        .arg(resultado.ignorados.size());
    for (const QString &linha : resultado.ignorados.mid(0, Listados))
        texto += QLatin1Char('\n') + linha;
    if (resultado.ignorados.size() > Listados)
        texto += QStringLiteral("\n... e mais %1.").arg(resultado.ignorados.size() - Listados);
    return texto;
}

QString ImportacaoPotenciais::MotivoCodigoRepetido(const QString &codigo)
{
    return QStringLiteral("código %1 repetido no arquivo").arg(codigo);
}

QString ImportacaoPotenciais::MotivoCodigoLongo(const QString &codigo)
{
    return QStringLiteral("código %1 maior que a coluna (Inconsistente)").arg(codigo);
}

QString ImportacaoPotenciais::MotivoSemPotencial(const QString &codigo)
{
    return QStringLiteral("potencial %1 não encontrado").arg(codigo);
}

ImportacaoPotenciais::ImportacaoPotenciais(TdtmRelvanta &relvanta, Progress &progresso)
    : m_relvanta(relvanta)
    , m_progresso(progresso)
{
}

ImportacaoPotenciais::Resultado ImportacaoPotenciais::Importar(
    const QString &caminho, TabelaTexto &tabela, const QString &mensagem, const Gravar &gravar)
{
    Resultado resultado;
    // A file that cannot be read shows the reader's error. A readable file without a CD_POTENCIAL
    // column shows SemCodigo. Either way nothing is written and ok is false.
    const bool lido = tabela.lerArquivo(caminho);
    if (!lido || !tabela.temColuna(QStringLiteral("CD_POTENCIAL"))) {
        Services::prompter().message(
            MessageType::Warning, lido ? SemCodigo : tabela.erro() + QStringLiteral("\nNada foi importado."));
        resultado.ok = false;
        return resultado;
    }
    // With zero records the progress window still starts and finishes with nothing written.
    // MensagemFalha numbers records from 1, so r = 4 is record 5.
    resultado.registros = tabela.registros();
    m_progresso.start(mensagem, resultado.registros);
    QString aviso;
    for (int r = 0; r < resultado.registros; ++r) {
        if (m_progresso.cancelled()) {
            aviso = MensagemInterrompida(resultado.gravados);
            break;
        }
        QString texto;
        QString motivo;
        // The callback fills texto for the progress line and, for an ignored record, motivo.
        const Gravacao g = gravar(tabela, r, texto, motivo);
        if (g == Gravacao::Falhou) {
            aviso = MensagemFalha(r + 1, resultado.gravados);
            break;
        }
        if (g == Gravacao::Ignorado) {
            // The header is line 1.
            resultado.ignorados << QStringLiteral("Linha %1: %2").arg(r + 2).arg(motivo);
        } else {
            // Ignored records count only in ignorados. Every other outcome counts as written and
            // then as new or updated, so gravados equals novos plus atualizados.
            ++resultado.gravados;
            ++(g == Gravacao::Novo ? resultado.novos : resultado.atualizados);
        }
        m_progresso.advance();
        m_progresso.setText(texto);
    }
    m_progresso.finish();
    if (!aviso.isEmpty()) {
        Services::prompter().message(MessageType::Warning, aviso);
        resultado.ok = false;
    }
    return resultado;
}

ImportacaoPotenciais::Resultado ImportacaoPotenciais::ImportarPotenciais(const QString &caminho)
{
    // The lookup and the set of seen codes live for the whole file and are shared by every call of
    // the callback.
    TabelaTexto tabela(camposPotenciais());
    LocalizacaoPotencial local(*m_relvanta.tblPotenciais, QStringLiteral("CD_POTENCIAL"));
    QSet<QString> vistos;
    return Importar(
        caminho, tabela, MensagemPotenciais, [&](const TabelaTexto &t, int r, QString &texto, QString &motivo) {
            texto = t.texto(r, QStringLiteral("CD_POTENCIAL")) + QStringLiteral(" - ")
                + t.texto(r, QStringLiteral("TX_NOME"));
            return GravarPotencial(t, r, local, vistos, motivo);
        });
}

// Reasons are checked in order and the first one wins: an empty code, a code longer than its
// column, or a code already seen earlier in this file. For a repeated code only the first record
// is written, and later ones are listed as ignored.
ImportacaoPotenciais::Gravacao ImportacaoPotenciais::GravarPotencial(
    const TabelaTexto &t, int r, LocalizacaoPotencial &local, QSet<QString> &vistos, QString &motivo)
{
    const QString codigo = t.texto(r, QStringLiteral("CD_POTENCIAL"));
    if (codigo.isEmpty())
        motivo = MotivoSemCodigo;
    else if (t.excedeu(r, QStringLiteral("CD_POTENCIAL")))
        motivo = MotivoCodigoLongo(codigo);
    else if (vistos.contains(codigo))
        motivo = MotivoCodigoRepetido(codigo);
    if (!motivo.isEmpty())
        return Gravacao::Ignorado;
    vistos.insert(codigo);
    Dataset &p = *m_relvanta.tblPotenciais;
    const bool achado = local.Posicionar(codigo);
    // A lookup error or a refused edit or append stops the import. A found prospect is edited, and
    // any other is appended under this code.
    if (local.falhou() || !(achado ? p.edit() : p.append()))
        return Gravacao::Falhou;
    p.setValue(QStringLiteral("CD_POTENCIAL"), codigo);
    // A cell a short line lacks leaves its field as it is (a new prospect's default).
    const auto naLinha = [&t, r](const char *campo) { return !t.faltaNaLinha(r, QLatin1String(campo)); };
    // Fields are written only when the record has a name. A nameless record sets just the code, so
    // it creates a bare prospect or posts an existing one with only that field set.
    if (!t.texto(r, QStringLiteral("TX_NOME")).isEmpty()) {
        for (const char *campo : { "TX_NOME", "TX_FANTASIA", "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO",
                 "TX_CEP", "TX_CONTATO", "TX_CELULAR", "TX_FAX", "TX_EMAIL", "TX_WEBSITE", "TX_IE", "TX_CNPJ", "TX_IM",
                 "TX_CI", "TX_CPF", "TL_OBSERVACOES", "TX_FORNECEDOR", "TP_SITUACAO" })
            if (naLinha(campo))
                p.setValue(QLatin1String(campo), valorOuNulo(t.texto(r, QLatin1String(campo))));
        // The five phone cells are joined by single spaces, empty ones included: "1111", "",
        // "2222", "", "" gives "1111  2222  ". The join is written whenever TX_TELEFONE is in the
        // line.
        QStringList telefones;
        for (const char *campo : { "TX_TELEFONE", "TX_TELEFONE_1", "TX_TELEFONE_2", "TX_TELEFONE_3", "TX_TELEFONE_4" })
            telefones << t.texto(r, QLatin1String(campo));
        if (naLinha("TX_TELEFONE"))
            p.setValue(QStringLiteral("TX_TELEFONE"), telefones.join(QLatin1Char(' ')));
        // Segment and activity ids are written only when present and found in CRM_SEGMENTOS or
        // CRM_ATIVIDADES; otherwise the prospect keeps its own.
        const QVariant segmento = t.valor(r, QStringLiteral("ID_SEGMENTO"));
        if (!segmento.isNull() && Existe(QStringLiteral("CRM_SEGMENTOS"), QStringLiteral("ID_SEGMENTO"), segmento))
            p.setValue(QStringLiteral("ID_SEGMENTO"), segmento);
        const QVariant atividade = t.valor(r, QStringLiteral("ID_ATIVIDADE"));
        if (!atividade.isNull() && Existe(QStringLiteral("CRM_ATIVIDADES"), QStringLiteral("ID_ATIVIDADE"), atividade))
            p.setValue(QStringLiteral("ID_ATIVIDADE"), atividade);
    }
    if (p.post())
        return achado ? Gravacao::Atualizado : Gravacao::Novo;
    p.cancel();
    return Gravacao::Falhou;
}

// Counts the matching rows in tabela. The value is bound as a parameter, while the table and
// column are formatted into the query text, so callers pass fixed names. A failed query reads as
// not found.
bool ImportacaoPotenciais::Existe(const QString &tabela, const QString &chave, const QVariant &valor) const
{
    bool ok = false;
    const QVector<QVariant> linha = m_relvanta.sistema().IBODatabase.selectRow(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, chave), { valor }, &ok);
    return ok && linha.value(0).toInt() > 0;
}

ImportacaoPotenciais::Resultado ImportacaoPotenciais::ImportarContatos(const QString &caminho)
{
    TabelaTexto tabela(camposContatos());
    LocalizacaoPotencial local(*m_relvanta.tblPotenciais, QStringLiteral("CD_POTENCIAL"));
    DatasetAberto contatos(*m_relvanta.tblPotenciaisContatos);
    return Importar(
        caminho, tabela, MensagemContatos, [&](const TabelaTexto &t, int r, QString &texto, QString &motivo) {
            texto = t.texto(r, QStringLiteral("CD_POTENCIAL")) + QStringLiteral(" - ")
                + t.texto(r, QStringLiteral("TX_NOME"));
            // A missing prospect makes the record ignored, but a lookup that failed stops the
            // import.
            if (!Localizar(t, r, local, motivo))
                return local.falhou() ? Gravacao::Falhou : Gravacao::Ignorado;
            return GravarContato(t, r);
        });
}

// When it returns true, tblPotenciais is on the record's prospect. Otherwise motivo gets the first
// failing reason, in order: empty code, overlong code, prospect not found. Repeated codes pass
// here, since one prospect may have many contacts or history entries.
bool ImportacaoPotenciais::Localizar(const TabelaTexto &t, int r, LocalizacaoPotencial &local, QString &motivo)
{
    const QString codigo = t.texto(r, QStringLiteral("CD_POTENCIAL"));
    if (codigo.isEmpty())
        motivo = MotivoSemCodigo;
    else if (t.excedeu(r, QStringLiteral("CD_POTENCIAL")))
        motivo = MotivoCodigoLongo(codigo);
    else if (!local.Posicionar(codigo))
        motivo = MotivoSemPotencial(codigo);
    return motivo.isEmpty();
}

ImportacaoPotenciais::Gravacao ImportacaoPotenciais::GravarContato(const TabelaTexto &t, int r)
{
    Dataset &c = *m_relvanta.tblPotenciaisContatos;
    // Every record appends a new contact; no existing contact is looked up or updated.
    if (!c.append())
        return Gravacao::Falhou;
    for (const char *campo : { "TX_NOME", "TX_SETOR", "TX_CELULAR", "TX_EMAIL" })
        c.setValue(QLatin1String(campo), valorOuNulo(t.texto(r, QLatin1String(campo))));
    QStringList telefones;
    for (const char *campo : { "TX_TELEFONE", "TX_TELEFONE_1", "TX_TELEFONE_2" })
        telefones << t.texto(r, QLatin1String(campo));
    // The three phones are joined by spaces and then trimmed, so a record with no phone stores
    // null in TX_COMERCIAL.
    c.setValue(QStringLiteral("TX_COMERCIAL"), valorOuNulo(telefones.join(QLatin1Char(' ')).trimmed()));
    // Contacts are only ever Novo. A failed post cancels the append and stops the import.
    if (c.post())
        return Gravacao::Novo;
    c.cancel();
    return Gravacao::Falhou;
}

ImportacaoPotenciais::Resultado ImportacaoPotenciais::ImportarHistorico(const QString &caminho)
{
    TabelaTexto tabela(camposHistorico());
    LocalizacaoPotencial local(*m_relvanta.tblPotenciais, QStringLiteral("CD_POTENCIAL"));
    DatasetAberto configuracao(*m_relvanta.tblConfiguracao);
    DatasetAberto atendentes(*m_relvanta.tblAtendentes);
    DatasetAberto acoes(*m_relvanta.tblAcoes);
    DatasetAberto historico(*m_relvanta.tblPotenciaisHistorico);
    return Importar(
        caminho, tabela, MensagemHistorico, [&](const TabelaTexto &t, int r, QString &texto, QString &motivo) {
            // The progress text is the file's date. When the file has none, it is taken after the
            // write from the date the new history row got.
            texto = t.valor(r, QStringLiteral("DT_HISTORICO")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            if (!Localizar(t, r, local, motivo))
                return local.falhou() ? Gravacao::Falhou : Gravacao::Ignorado;
            const Gravacao g = GravarHistorico(t, r);
            if (texto.isEmpty())
                texto = m_relvanta.tblPotenciaisHistorico->value(QStringLiteral("DT_HISTORICO"))
                            .toDate()
                            .toString(QStringLiteral("dd/MM/yyyy"));
            return g;
        });
}

ImportacaoPotenciais::Gravacao ImportacaoPotenciais::GravarHistorico(const TabelaTexto &t, int r)
{
    TdtmRelvanta &m = m_relvanta;
    Dataset &h = *m.tblPotenciaisHistorico;
    // One unit per record covers actions, attendants and history, because Catalogar may add an
    // action or an attendant for this record. A failure calls desfazer on the unit built over all
    // three.
    UnidadeTrabalho unidade(m.sistema().IBODatabase, { m.tblAcoes, m.tblAtendentes, &h });
    if (!h.append())
        return Gravacao::Falhou;
    // Without a date in the file the row keeps today's.
    const QVariant data = t.valor(r, QStringLiteral("DT_HISTORICO"));
    if (!data.isNull())
        h.setValue(QStringLiteral("DT_HISTORICO"), data);
    bool ok = true;
    const QString acao = t.texto(r, QStringLiteral("TX_ACAO"));
    if (!acao.isEmpty()) {
        // The action text becomes its id through Catalogar, which adds a catalog entry when none
        // matches. A null id or a refused setValue fails the record, and the responsible below is
        // handled the same way.
        const QVariant id = Catalogar(*m.tblAcoes, QStringLiteral("ID_ACAO"), QStringLiteral("TX_DESCRICAO"), acao);
        ok = !id.isNull() && h.setValue(QStringLiteral("ID_ACAO"), id);
    }
    const QString responsavel = t.texto(r, QStringLiteral("TX_RESPONSAVEL"));
    if (ok && !responsavel.isEmpty()) {
        const QVariant id
            = Catalogar(*m.tblAtendentes, QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"), responsavel);
        ok = !id.isNull() && h.setValue(QStringLiteral("ID_FUNCIONARIO"), id);
    }
    if (ok) {
        // TX_CONTATO keeps only its first 20 characters, so a 25-character name loses its last 5.
        h.setValue(QStringLiteral("TX_CONTATO"), valorOuNulo(t.texto(r, QStringLiteral("TX_CONTATO")).left(20)));
        h.setValue(QStringLiteral("TP_SITUACAO"), valorOuNulo(t.texto(r, QStringLiteral("TP_SITUACAO"))));
        h.setValue(QStringLiteral("TL_OBSERVACOES"), valorOuNulo(t.texto(r, QStringLiteral("TL_OBSERVACOES"))));
        ok = h.post();
    }
    // The record counts only when both the post and the unit's confirm succeed. Anything else
    // cancels the history row, undoes the unit and stops the import.
    if (ok && unidade.confirmar())
        return Gravacao::Novo;
    h.cancel();
    unidade.desfazer();
    return Gravacao::Falhou;
}

// Returns the key of the row whose coluna equals texto, appending such a row when none exists, and
// leaves the dataset on that row. On a failed append, setValue or post it cancels and returns a
// null QVariant, which GravarHistorico treats as failure.
QVariant ImportacaoPotenciais::Catalogar(
    Dataset &dataset, const QString &chave, const QString &coluna, const QString &texto)
{
    if (dataset.locate(coluna, texto))
        return dataset.value(chave);
    if (!dataset.append())
        return {};
    if (dataset.setValue(coluna, texto) && dataset.post())
        return dataset.value(chave);
    dataset.cancel();
    return {};
}

/*
 * Runs the client window's field checks against the current row of the module's tblClientes, each
 * showing its own information message. Documents have their punctuation stripped and are
 * reformatted through the CPF or CNPJ mask before lookup. The Documento table pairs each kind with
 * its column, client type, message and validator, so NovoCliente and VerificarDocumento share it.
 * Lookups go through the dataset's connection with bound values.
 */
#include "finance/VerificacoesCliente.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/InscricaoEstadual.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "system/OrdemNome.h"

namespace {

// Each '#' takes the next character of the document; the other characters are copied.
const QString MascaraCNPJ = QStringLiteral("##.###.###/####-##");
const QString MascaraCPF = QStringLiteral("###.###.###-##");

void avisar(const QString &texto)
{
    Services::prompter().message(MessageType::Information, texto);
}

QString texto(const Dataset &ds, const QString &campo)
{
    return ds.value(campo).toString();
}

// Dots, slash and hyphen are not part of a document.
QString semPontuacao(QString documento)
{
    // Blanks are kept here; NovoCliente removes them separately.
    return documento.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
}

struct Documento
{
    QString coluna;
    QString tipoCliente;
    QString invalido;
    bool (*valida)(const QString &);
};

const Documento CNPJ { QStringLiteral("TX_CNPJ"), QStringLiteral("J"), QStringLiteral("CNPJ Inválido"), &ValidarCNPJ };
const Documento CPF { QStringLiteral("TX_CPF"), QStringLiteral("F"), QStringLiteral("CPF Inválido"), &ValidarCPF };

} // namespace

VerificacoesCliente::VerificacoesCliente(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
{
}

Dataset &VerificacoesCliente::clientes() const
{
    return *m_modulo.tblClientes;
}

QString VerificacoesCliente::FormatarDocumento(const QString &documento)
{
    // Length alone chooses the mask: 14 gives CNPJ and anything else CPF. Output stops when the
    // document runs out, so "12345678901" gives "123.456.789-01" and a shorter text gives a
    // partial mask; characters past the mask are dropped.
    const QString mascara = documento.size() == 14 ? MascaraCNPJ : MascaraCPF;
    const QString d = documento.toUpper();
    QString resultado;
    qsizetype i = 0;
    for (const QChar c : mascara) {
        if (i >= d.size())
            break;
        resultado += c == QLatin1Char('#') ? d.at(i++) : c;
    }
    return resultado;
}

bool VerificacoesCliente::EstadoValido(const QString &uf)
{
    return InscricaoEstadual::EstadoConhecido(uf);
}

QString VerificacoesCliente::PadraoInicio(const QString &texto)
{
    QString padrao;
    for (const QChar c : texto) {
        // Backslash, "%" and "_" each get a backslash before them, then "%" ends the pattern:
        // "50%_a" gives "50\%\_a%".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            padrao += QLatin1Char('\\');
        padrao += c;
    }
    return padrao + QLatin1Char('%');
}

// The whole table is asked, inactive and blocked clients included: the same
// document is the same person or company.
bool VerificacoesCliente::DocumentoCadastrado(const QString &coluna, const QString &documento) const
{
    bool ok = false;
    const QVector<QVariant> linha = clientes().connection()->selectRow(
        QStringLiteral("SELECT FIRST 1 ID_CLIENTE FROM FSC_CLIENTES WHERE UPPER(%1) = ?").arg(coluna), { documento },
        &ok);
    // A failed query counts as registered, so no client is created when the lookup cannot run.
    return !ok || !linha.isEmpty();
}

bool VerificacoesCliente::NovoCliente()
{
    // Dots, slash, hyphen and blanks typed all the same are left out.
    const QString d = semPontuacao(Services::prompter().input(QStringLiteral("Novo Cliente"),
                                       QStringLiteral("Digite sem pontos e traços o CNPJ ou CPF"), {}))
                          .remove(QLatin1Char(' '));
    // Only 0, 11 or 14 characters pass; an empty answer appends a row with no document.
    if (d.size() != 0 && d.size() != 11 && d.size() != 14) {
        avisar(QStringLiteral("Documento inválido. Digite sem pontos e traços."));
        return false;
    }
    Dataset &ds = clientes();
    // A closed dataset is opened first; if it fails to open, nothing is created.
    if (!ds.isActive() && !ds.open())
        return false;
    if (d.isEmpty())
        return ds.append();
    const Documento &tipo = d.size() == 14 ? CNPJ : CPF;
    const QString formatado = FormatarDocumento(d);
    // The formatted, upper-cased document is compared with UPPER of the column, so it matches only
    // documents stored with the same mask. The duplicate check runs before the validity check.
    if (DocumentoCadastrado(tipo.coluna, formatado)) {
        avisar(QStringLiteral("Este cliente já está cadastrado"));
        return false;
    }
    if (!tipo.valida(formatado)) {
        avisar(tipo.invalido);
        return false;
    }
    if (!ds.append())
        return false;
    // The values go in only after append succeeded, on the new row.
    ds.setValue(tipo.coluna, formatado);
    ds.setValue(QStringLiteral("TP_CLIENTE"), tipo.tipoCliente);
    return true;
}

bool VerificacoesCliente::VerificarDocumento()
{
    const Dataset &ds = clientes();
    const QString tipoCliente = texto(ds, QStringLiteral("TP_CLIENTE"));
    // Only the document that matches TP_CLIENTE is checked, CPF for F and CNPJ for J; an empty one
    // passes.
    for (const Documento *tipo : { &CPF, &CNPJ }) {
        const QString documento = texto(ds, tipo->coluna);
        if (tipoCliente != tipo->tipoCliente || documento.isEmpty())
            continue;
        if (!tipo->valida(semPontuacao(documento).toUpper())) {
            avisar(tipo->invalido);
            return false;
        }
    }
    return true;
}

bool VerificacoesCliente::VerificarInscricaoEstadual()
{
    const Dataset &ds = clientes();
    const QString ie = texto(ds, QStringLiteral("TX_IE"));
    const QString uf = texto(ds, QStringLiteral("TX_ESTADO")).trimmed();
    // Without the state the registration cannot be told right or wrong:
    // it is checked when the state is filled.
    if (texto(ds, QStringLiteral("TP_CLIENTE")) != QLatin1String("J") || ie.isEmpty() || uf.isEmpty())
        return true;
    // Reached only by companies (J) with both registration and state filled; the registration goes
    // to the check without dots, slash and hyphen.
    if (InscricaoEstadual::Valida(uf, semPontuacao(ie)))
        return true;
    avisar(QStringLiteral("Inscrição Estadual Inválida"));
    return false;
}

bool VerificacoesCliente::VerificarEstado()
{
    const QString uf = texto(clientes(), QStringLiteral("TX_ESTADO"));
    // An empty state passes; the state is not required here.
    if (uf.isEmpty() || EstadoValido(uf))
        return true;
    avisar(QStringLiteral("Estado Inválido"));
    return false;
}

// Another client whose name starts with the typed one, case and accents
// aside: the typed text is a bound parameter of STARTING WITH over the
// name's index (its "%" and "_" are plain characters), so leaving the name
// reads a few index entries, not every client.
void VerificacoesCliente::VerificarDuplicidade(const QString &coluna, const QString &mensagem)
{
    const Dataset &ds = clientes();
    const QString nome = texto(ds, coluna);
    // Only a row being inserted is checked, so editing an existing client never warns.
    if (ds.state() != Dataset::State::Insert || nome.isEmpty())
        return;
    // The second column, the name found, is shown after the message; the cast gives the bound
    // parameter its type.
    const QString sql = QStringLiteral("SELECT FIRST 1 CD_CLIENTE, %1 FROM FSC_CLIENTES WHERE %2 STARTING WITH "
                                       "CAST(? AS VARCHAR(255))")
                            .arg(coluna, OrdemNome(coluna));
    bool ok = false;
    const QVector<QVariant> linha = ds.connection()->selectRow(sql, { nome }, &ok);
    // A failed query warns of nothing.
    if (ok && !linha.isEmpty())
        avisar(mensagem + linha.value(1).toString());
}

void VerificacoesCliente::VerificarNome()
{
    VerificarDuplicidade(QStringLiteral("TX_NOME"), QStringLiteral("Nome em DUPLICIDADE: "));
}

void VerificacoesCliente::VerificarFantasia()
{
    VerificarDuplicidade(QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia em DUPLICIDADE: "));
}

bool VerificacoesCliente::ConfirmarGravacao()
{
    const Dataset &ds = clientes();
    // A blank or all-space name is the only thing that stops the save.
    if (texto(ds, QStringLiteral("TX_NOME")).trimmed().isEmpty()) {
        avisar(QStringLiteral("Não é possível cadastrar um cliente sem o NOME"));
        return false;
    }
    // Blank main fields give a single warning, at the first one found, and the save still goes on;
    // unlike the name, these fields are not trimmed.
    for (const char *campo : { "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO", "TX_CEP" }) {
        if (texto(ds, QLatin1String(campo)).isEmpty()) {
            avisar(QStringLiteral("ATENÇÃO: existem campos principais em branco, clique OK para prosseguir."));
            break;
        }
    }
    return true;
}

/*
 * Sends a collection document to a debtor by clipboard, e-mail or WhatsApp, and records each
 * successful sending in the client's history. DoRecebimento builds the DocumentoCobranca by
 * printing the receivable with a display hook. The hook copies the first row of the Cobranca
 * pipeline and exports the PDF, and DoRecebimento then adds the mobile number, the document number
 * and a Pix code. Enviar dispatches on the medium. Only after a sending succeeds does it fetch or
 * create the catalogue action and write the history entry. Preencher, LerCelular, LinkWhatsApp and
 * TextoAreaTransferencia are text helpers used along the way.
 */
#include "billing/cobranca/EnvioCobranca.h"

#include "billing/boletos/ConfiguracaoPix.h"
#include "billing/boletos/ImpressaoCobranca.h"
#include "billing/cobranca/HistoricoCobranca.h"
#include "framework/EnvioEmail.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "funcoes/uPix.h"
#include "report/Report.h"
#include "report/ReportPipeline.h"
#include "system/EsperaBloqueio.h"
#include "system/udtmSistema.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

namespace EnvioCobranca {

namespace {

QString NomeMeio(Meio meio)
{
    switch (meio) {
    case Meio::AreaTransferencia:
        return QStringLiteral("Copiar e colar"); // TX_CONTATO holds 20 characters
    case Meio::Email:
        return QStringLiteral("E-mail");
    case Meio::WhatsApp:
        return QStringLiteral("WhatsApp");
    }
    // A value outside the enum gives an empty name.
    return {};
}

void Avisar(const QString &texto)
{
    Services::prompter().message(MessageType::Warning, texto);
}

// The action "Enviar cobrança" of the catalogue, created once.
int IdAcao(TdtmSistema &sistema)
{
    Connection &banco = sistema.IBODatabase;
    // Returns the lowest id with the action's description, or 0 when there is none, because MIN
    // over no rows is null and toInt turns it into 0.
    const auto ler = [&banco] {
        return banco.selectRow(QStringLiteral("SELECT MIN(ID_ACAO) FROM CRM_ACOES WHERE TX_DESCRICAO = ?"), { Acao })
            .value(0)
            .toInt();
    };
    // The insert is guarded twice. CriarUmaVez is given a test that holds only while ler finds
    // nothing, and the lambda checks again before it generates an id, so an entry created
    // meanwhile is reused rather than duplicated.
    EsperaBloqueio::CriarUmaVez(
        banco, [&] { return ler() == 0; },
        [&] {
            if (ler() != 0)
                return;
            const int id = sistema.GerarCodigo(QStringLiteral("CRM_ACAO"));
            if (id > 0)
                banco.execute(QStringLiteral("INSERT INTO CRM_ACOES (ID_ACAO, TX_DESCRICAO, ID_USUARIO, "
                                             "DT_ATUALIZACAO) VALUES (?, ?, ?, ?)"),
                    { id, Acao, sistema.IdUsuarioAtual, Services::clock().now() });
        });
    // Read again after the creation attempt, so the id is whatever row exists now, or 0 if none
    // could be inserted.
    return ler();
}

bool EnviarEmailDocumento(TdtmSistema &sistema, const DocumentoCobranca &documento)
{
    // The address is trimmed before it is both validated and used, so stray blanks in the record
    // do not cause it to be rejected.
    if (!EnderecoEmailValido(documento.email.trimmed())) {
        Avisar(documento.email.trimmed().isEmpty() ? QStringLiteral("O cliente não tem e-mail cadastrado.")
                                                   : QStringLiteral("O e-mail do cliente não é válido."));
        return false;
    }
    // The e-mail body and the WhatsApp text are filled by Preencher from the same configured
    // template.
    const QString corpo = Preencher(ConfiguracaoPix::Mensagem(sistema.IBODatabase), documento);
    const QString assunto
        = QStringLiteral("Cobrança - vencimento %1").arg(documento.vencimento.toString(u"dd/MM/yyyy"));
    QStringList anexos;
    // The PDF is attached only when DoRecebimento managed to export it; otherwise the message goes
    // without an attachment.
    if (!documento.pdf.isEmpty())
        anexos << documento.pdf;
    return EnviarEmail(
        LerConfiguracaoEmail(sistema.IBODatabase), documento.email.trimmed(), assunto, corpo, true, anexos);
}

bool EnviarWhatsApp(TdtmSistema &sistema, const DocumentoCobranca &documento)
{
    const Celular celular = LerCelular(documento.celular);
    if (!celular.erro.isEmpty()) {
        // LerCelular's error text is shown as it is, so the clerk sees why the number was refused.
        Avisar(celular.erro);
        return false;
    }
    const QString mensagem = Preencher(ConfiguracaoPix::Mensagem(sistema.IBODatabase), documento);
    // True means only that the launcher opened the link, not that the message was delivered.
    if (Services::launcher().openDocument(LinkWhatsApp(celular.numero, mensagem)))
        return true;
    Avisar(QStringLiteral("Não foi possível abrir o WhatsApp."));
    return false;
}

} // namespace

QString Preencher(const QString &modelo, const DocumentoCobranca &documento)
{
    // Placeholders are replaced line by line, and a line holding any placeholder with an empty
    // value is dropped whole. For example, with no slip, a line "Linha: {linha}" disappears while
    // "{nome}, vence em {vencimento}" is filled and kept.
    const std::pair<QString, QString> campos[] = { { QStringLiteral("{nome}"), documento.nome.trimmed() },
        { QStringLiteral("{valor}"), documento.valor.toDisplayString() },
        { QStringLiteral("{vencimento}"), documento.vencimento.toString(u"dd/MM/yyyy") },
        { QStringLiteral("{linha}"), documento.linhaDigitavel.trimmed() }, { QStringLiteral("{pix}"), documento.pix } };
    QStringList linhas;
    for (QString linha : modelo.split(u'\n')) {
        bool vazio = false;
        for (const auto &[marca, valor] : campos) {
            if (!linha.contains(marca))
                continue;
            // vazio stays set once it is true, so a line that mixes a filled placeholder with an
            // empty one is still dropped.
            vazio = vazio || valor.isEmpty();
            linha.replace(marca, valor);
        }
        if (!vazio)
            linhas << linha;
    }
    return linhas.join(u'\n');
}

Celular LerCelular(const QString &telefone)
{
    QString digitos = SomenteNumeros(telefone);
    if (digitos.isEmpty())
        return { {}, QStringLiteral("O cliente não tem celular cadastrado.") };
    // Only a 13-digit number that starts with 55 loses the country code. For example, "+55 11
    // 91234-5678" gives 5511912345678 and then 11912345678.
    if (digitos.size() == 13 && digitos.startsWith(QLatin1String("55")))
        digitos.remove(0, 2);
    // Leading zeros are removed after the country code, so "011 91234-5678" also ends as
    // 11912345678.
    while (digitos.startsWith(u'0'))
        digitos.remove(0, 1);
    // Valid only when there are 11 digits, neither DDD digit is zero, and the number begins with
    // 9. A 14-digit input such as +55 followed by 011 fails here.
    const bool valido = digitos.size() == 11 && digitos[0] != u'0' && digitos[1] != u'0' && digitos[2] == u'9';
    if (!valido)
        return { {},
            QStringLiteral("O celular do cliente (%1) não é um celular brasileiro: informe o DDD e os 9 "
                           "dígitos do número, começando por 9.")
                .arg(telefone.trimmed()) };
    return { digitos, {} };
}

QString LinkWhatsApp(const QString &celular, const QString &mensagem)
{
    // Only the message is percent-encoded, because the number already holds digits only.
    return QStringLiteral("https://wa.me/55") + celular + QStringLiteral("?text=")
        + QString::fromLatin1(QUrl::toPercentEncoding(mensagem));
}

QString TextoAreaTransferencia(const DocumentoCobranca &documento)
{
    QStringList linhas;
    // Each line appears only if its value is present, so the text is empty when there is neither.
    // Enviar treats an empty text as nothing to copy.
    if (!documento.pix.isEmpty())
        linhas << QStringLiteral("Pix Copia e Cola: ") + documento.pix;
    if (!documento.linhaDigitavel.trimmed().isEmpty())
        linhas << QStringLiteral("Linha digitável: ") + documento.linhaDigitavel.trimmed();
    return linhas.join(u'\n');
}

QString PixDoDocumento(TdtmSistema &sistema, int idContaBancaria, const DocumentoCobranca &documento, QString *erro)
{
    const RecebedorPix recebedor = ConfiguracaoPix::Recebedor(sistema.IBODatabase, idContaBancaria);
    // Without a filled receiver, no code is generated, and the reason goes to erro only when the
    // caller passed one.
    if (!recebedor.preenchido()) {
        if (erro)
            *erro = QStringLiteral("A empresa não tem chave Pix configurada.");
        return {};
    }
    const PixGerado pix = GerarPixCopiaECola(
        { recebedor.chave, recebedor.nome, recebedor.cidade, documento.valor, documento.documento, {} });
    // erro receives the generator's own error text, and the code is returned either way.
    if (erro)
        *erro = pix.erro;
    return pix.codigo;
}

std::optional<DocumentoCobranca> DoRecebimento(
    TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, int idRecebimento, Money valor, const QString &pasta)
{
    ImpressaoCobranca impressao(sistema, fiscaloria);
    impressao.Entradas = EntradasCobranca::DoRecebimento(idRecebimento);
    QVariantMap linha;
    QString pdf;
    // The hook runs while the report is shown. It copies the first Cobranca row into linha and
    // tries to export the PDF, leaving pdf empty if creating the folder, generating or exporting
    // fails.
    impressao.setExibicao([&](Report &relatorio) {
        const ReportPipeline *cobranca = relatorio.pipeline(QStringLiteral("Cobranca"));
        if (!cobranca || cobranca->rowCount() == 0)
            return;
        for (const QString &campo : cobranca->fields())
            linha.insert(campo, cobranca->value(0, campo));
        // With no attachment name set, the file is named after the receivable, for example
        // cobranca_123.pdf for id 123.
        const QString nome = relatorio.attachmentName().isEmpty() ? QStringLiteral("cobranca_%1.pdf").arg(idRecebimento)
                                                                  : relatorio.attachmentName();
        const QString arquivo = pasta + QStringLiteral("/") + nome;
        if (QDir().mkpath(pasta) && relatorio.generate() && relatorio.exportPdf(arquivo))
            pdf = arquivo;
    });
    // No document is returned when the print did not go through or the pipeline gave no row.
    if (!impressao.Visualizar() || linha.isEmpty())
        return std::nullopt;
    DocumentoCobranca d;
    d.idCliente = linha.value(QStringLiteral("ID_CLIENTE")).toInt();
    d.nome = linha.value(QStringLiteral("TX_NOME")).toString();
    d.email = linha.value(QStringLiteral("TX_EMAIL")).toString();
    d.celular
        = sistema.IBODatabase
              .selectRow(QStringLiteral("SELECT TX_CELULAR FROM FSC_CLIENTES WHERE ID_CLIENTE = ?"), { d.idCliente })
              .value(0)
              .toString();
    const QVariant cobrado = linha.value(QStringLiteral("VL_COBRADO"));
    // A zero valor takes the amount the document charges, when it converts to Money; any other
    // valor is kept as passed.
    d.valor = valor.isZero() && cobrado.canConvert<Money>() ? cobrado.value<Money>() : valor;
    d.vencimento = linha.value(QStringLiteral("DT_VENCIMENTO")).toDate();
    const QString nossoNumero = linha.value(QStringLiteral("TX_NOSSO_NUMERO")).toString().trimmed();
    // The slip's nosso número is preferred, and CD_CREDITO is used for documents without one.
    d.documento = nossoNumero.isEmpty() ? linha.value(QStringLiteral("CD_CREDITO")).toString().trimmed() : nossoNumero;
    d.linhaDigitavel = linha.value(QStringLiteral("TX_REPRESENTACAO")).toString().trimmed();
    d.pdf = pdf;
    // The account is the lowest-id bank account whose plan account is the receivable's credit
    // account. It is 0 when none matches, and the id is passed on to PixDoDocumento.
    const int idConta = sistema.IBODatabase
                            .selectRow(QStringLiteral("SELECT FIRST 1 B.ID_CONTABANCARIA FROM FSC_RECEBIMENTOS R JOIN "
                                                      "FSC_CONTASBANCARIAS B ON B.ID_PLANOCONTA = R.ID_CONTA_CREDITO "
                                                      "WHERE R.ID_RECEBIMENTO = ? ORDER BY B.ID_CONTABANCARIA"),
                                { idRecebimento })
                            .value(0)
                            .toInt();
    // nullptr discards the reason, so a missing key just leaves pix empty.
    d.pix = PixDoDocumento(sistema, idConta, d, nullptr);
    return d;
}

bool Enviar(TdtmSistema &sistema, Meio meio, const DocumentoCobranca &documento, Dataset &historico)
{
    bool enviou = false;
    switch (meio) {
    case Meio::AreaTransferencia:
        // The text is built twice: once to decide whether there is anything to copy, and once to
        // copy it.
        enviou = !TextoAreaTransferencia(documento).isEmpty();
        if (enviou)
            QGuiApplication::clipboard()->setText(TextoAreaTransferencia(documento));
        else
            Avisar(QStringLiteral("O documento não tem Pix nem linha digitável para copiar."));
        break;
    case Meio::Email:
        enviou = EnviarEmailDocumento(sistema, documento);
        break;
    case Meio::WhatsApp:
        enviou = EnviarWhatsApp(sistema, documento);
        break;
    }
    // Nothing is written to the history unless the sending succeeded.
    if (!enviou)
        return false;
    LigacaoCobranca registro;
    // The action is fetched or created only here, so failed sendings never create it.
    registro.idAcao = IdAcao(sistema);
    registro.idAtendente = sistema.IdFuncionarioAtual.toInt();
    registro.contato = NomeMeio(meio);
    // The same medium name fills both the contact field and the text. The value, date and document
    // number are formatted the same way as in the message.
    registro.observacoes = QStringLiteral("Cobrança enviada por %1: documento %2, R$ %3, vencimento %4.")
                               .arg(NomeMeio(meio), documento.documento, documento.valor.toDisplayString(),
                                   documento.vencimento.toString(u"dd/MM/yyyy"));
    HistoricoCobranca::Registrar(historico, registro);
    return true;
}

} // namespace EnvioCobranca

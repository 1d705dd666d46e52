#include "billing/boletos/ModelosCobranca.h"
#include "billing/cobranca/FormularioAcordo.h"
#include "relationship/atendimento/ModelosAtendimento.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "relationship/impressao/ModelosClientes.h"
#include "relationship/impressao/ModelosPotenciais.h"
#include "report/Report.h"
#include "report/ReportBands.h"
#include "report/ReportSerializer.h"
#include "report/TablePipeline.h"
#include "system/udtmSistema.h"

#include "support/report/TextosCortados.h"
#include "support/system/SistemaTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Every built-in layout printed with the longest realistic values (names of
// 60 letters, cities of 40, phones of 14 digits, long e-mails), a person
// and a company: no heading and no value is cut at its item's edge; a long
// value takes another line instead, or, on a label, ends in "…". The
// record and financial sheets show a person's CPF and RG and a company's
// CNPJ and state registration.
class TestModelosImpressos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void semCortes_data();
    void semCortes();
    void documentosPeloTipo_data();
    void documentosPeloTipo();

private:
    // The layout laid out over two rows a pipeline (a person, then a
    // company), `trocar` replacing the longest values where it names them.
    bool imprimir(const ReportTemplate &modelo, const QList<QVariantMap> &trocar = {});

    std::unique_ptr<SistemaTeste> m_teste;
    // Rebuilt by each imprimir call and kept as a member so the test functions can read its error
    // and document after generation.
    std::unique_ptr<Report> m_relatorio;
    // These own the pipelines handed to m_relatorio as raw pointers, so they must outlive it.
    std::vector<std::unique_ptr<TablePipeline>> m_linhas;
    // Both rows of every pipeline are appended here, so a value appears once per row it was given
    // to.
    QVariantList m_valores; // the texts given to the layout's fields
};

namespace {

// The trailing counts are character lengths; Cidade, Rua and Endereco are combined below into
// longer address and place values.
const QString Nome = QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA ALBUQUERQUE"); // 59
const QString Cidade = QStringLiteral("SÃO JOSÉ DOS CAMPOS DO RIO GRANDE DO NOR"); // 40
const QString Rua = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA FILHO"); // 57
const QString Endereco = Rua + QStringLiteral(", 99999");

// The longest value a field of that name realistically holds in that
// pipeline, in row `linha` (0: a person, 1: a company).
QVariant MaisLongo(const QString &pipeline, const QString &campo, int linha)
{
    // Text fields that carry amounts get a formatted amount rather than a name.
    static const QStringList valores { QStringLiteral("TX_VALOR"), QStringLiteral("TX_TOTAL_DEBITOS"),
        QStringLiteral("TX_TOTAL_PARCELAS"), QStringLiteral("TX_ENCARGOS"), QStringLiteral("TX_TAXA_BANCARIA"),
        QStringLiteral("TX_TAXA_CORREIO"), QStringLiteral("TX_DESCONTO"), QStringLiteral("TX_VALOR_ACORDO"),
        QStringLiteral("TX_JUROS_PARCELAMENTO") };
    if (valores.contains(campo))
        return QStringLiteral("999.999,99");
    // In the Cobranca pipeline the due date falls through to the textual value in the table below,
    // which is longer than a date; elsewhere it is a date string.
    if (campo == QLatin1String("TX_VENCIMENTO") && pipeline != QLatin1String("Cobranca"))
        return QStringLiteral("31/12/2024");
    static const QHash<QString, QString> textos {
        { QStringLiteral("TX_ESTADO"), QStringLiteral("SP") },
        { QStringLiteral("TX_CEP"), QStringLiteral("12345-678") },
        { QStringLiteral("TX_EMAIL"), QStringLiteral("maria.aparecida.ferreira@comercialalbuquerque.com.br") },
        { QStringLiteral("TX_WEBSITE"), QStringLiteral("www.comercialalbuquerqueferreira.com.br") },
        { QStringLiteral("TX_CPF"), QStringLiteral("123.456.789-09") },
        { QStringLiteral("TX_CI"), QStringLiteral("12.345.678-9 SSP/SP") },
        { QStringLiteral("TX_CNPJ"), QStringLiteral("12.345.678/0001-95") },
        { QStringLiteral("TX_IE"), QStringLiteral("123.456.789.012") },
        { QStringLiteral("TX_ENDERECO_COMPLETO"), Endereco + QStringLiteral(" SALA 1234 BLOCO B") },
        { QStringLiteral("TX_ENDERECO"), Rua },
        { QStringLiteral("TX_COMPLEMENTO"), QStringLiteral("SALA 1234 BLOCO B") },
        { QStringLiteral("TX_LOCALIDADE"), Cidade + QStringLiteral(", ") + Cidade + QStringLiteral(" - SP") },
        { QStringLiteral("TX_VENCIMENTO"), QStringLiteral("CONTRA APRESENTAÇÃO") },
        { QStringLiteral("TX_PARCELA"), QStringLiteral("120/120") },
        { QStringLiteral("TX_CARTEIRA"), QStringLiteral("SR") },
        { QStringLiteral("TX_NOSSO_NUMERO"), QStringLiteral("24/123456789012345-6") },
        { QStringLiteral("TX_AGENCIA_CODIGO"), QStringLiteral("1234-5 / 1234567-8") },
        { QStringLiteral("TX_CODIGO_BARRAS"), QStringLiteral("10499999900000999991234567890123456789012345") },
        { QStringLiteral("TX_REPRESENTACAO"),
            QStringLiteral("10491.23456 78901.234567 89012.345678 9 99990000999999") },
        { QStringLiteral("TX_EXTENSO"),
            QStringLiteral("novecentos e noventa e nove mil, novecentos e noventa e nove "
                           "reais e noventa e nove centavos") },
        { QStringLiteral("TX_COBRANCA_DOCUMENTO"), QStringLiteral("12.345.678/0001-95") },
        { QStringLiteral("TX_BENEFICIARIO_LINHA"), Nome + QStringLiteral(" - CNPJ: 12.345.678/0001-95") },
        { QStringLiteral("TX_BENEFICIARIO_ENDERECO"),
            Endereco + QStringLiteral(" - ") + Cidade + QStringLiteral(" - ") + Cidade
                + QStringLiteral("/SP - CEP 12345-678") },
        { QStringLiteral("TX_PAGADOR_ENDERECO"), Endereco + QStringLiteral(" - SALA 1234 BLOCO B") },
        { QStringLiteral("TX_PAGADOR_CIDADE"),
            Cidade + QStringLiteral(" - ") + Cidade + QStringLiteral("/SP - CEP 12345-678") },
        { QStringLiteral("TX_BANCO"), QStringLiteral("CAIXA ECONÔMICA FEDERAL") },
        { QStringLiteral("TX_DATA"), Cidade + QStringLiteral(", 30 de setembro de 2024") },
        { QStringLiteral("TX_PERIODO"), QStringLiteral("Período: 01/01/2024 a 31/12/2024") },
        { QStringLiteral("TX_DESDE"), QStringLiteral("SETEMBRO DE 2024") },
        { QStringLiteral("TX_MEDIA"), QStringLiteral("R$ 999.999,99") },
        { QStringLiteral("TP_CHEQUE"), QStringLiteral("Sim") },
        { QStringLiteral("CD_DEBITO"), QStringLiteral("12345678901234567890") },
        { QStringLiteral("CD_BANCO"), QStringLiteral("104") },
    };
    // TP_ fields are checked before the table lookup, so any TP_ not listed defaults by row: F for
    // the person in row 0, J for the company in row 1.
    if (campo.startsWith(QLatin1String("TP_")))
        return textos.value(campo, linha == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    // Exact names come before the prefix rules, so a listed CD_ name such as CD_BANCO keeps its
    // table value rather than the generic code below.
    if (textos.contains(campo))
        return textos.value(campo);
    // Dates, amounts and numbers are typed values, which semCortes skips when it looks for words,
    // so only TextosCortados checks them.
    if (campo.startsWith(QLatin1String("DT_")))
        return QDate(2024, 12, 31);
    // 99999999 cents is 999.999,99, the same amount the TX_ amount fields print.
    if (campo.startsWith(QLatin1String("VL_")))
        return QVariant::fromValue(Money::fromCents(99999999));
    if (campo.startsWith(QLatin1String("NR_")) || campo.startsWith(QLatin1String("ID_")))
        return qint64(99999);
    // BL_ fields get a null value, leaving those items empty.
    if (campo.startsWith(QLatin1String("BL_")))
        return {};
    // TL_ fields get one sentence repeated eight times and joined by spaces, a text long enough to
    // wrap over several lines.
    if (campo.startsWith(QLatin1String("TL_")))
        return QStringList(8, QStringLiteral("Cliente pediu retorno na próxima semana.")).join(u' ');
    // Any field whose name contains TELEFONE matches here, before the CD_ and suffix rules.
    if (campo.contains(QLatin1String("TELEFONE")) || campo == QLatin1String("TX_CELULAR")
        || campo == QLatin1String("TX_FAX") || campo == QLatin1String("TX_COMERCIAL"))
        return QStringLiteral("+55 (011) 99999-9999"); // 14 digits
    if (campo.startsWith(QLatin1String("CD_")))
        return QStringLiteral("0012345");
    // A suffix match, so names such as TX_CIDADE and TX_BAIRRO get the 40-character city; anything
    // still unmatched gets the long name.
    if (campo.endsWith(QLatin1String("CIDADE")) || campo.endsWith(QLatin1String("BAIRRO")))
        return Cidade;
    return Nome;
}

// The fields each pipeline of the layout is read for: [FIELD] of the band's
// own pipeline, [Pipeline.FIELD] of the one named. The program's own
// pipelines ("Empresa", "Sistema") are left out: the test's are real.
QMap<QString, QStringList> Campos(const ReportTemplate &modelo)
{
    // Group 1 is an optional capitalised pipeline name before a dot, and group 2 an upper-case
    // field name: [Empresa.TX_NOME] gives Empresa and TX_NOME, while [TX_CPF] gives an empty group
    // 1 and TX_CPF.
    static const QRegularExpression campo(QStringLiteral("\\[(?:([A-Z][A-Za-z]*)\\.)?([A-Z][A-Z0-9_]*)\\]"));
    QMap<QString, QStringList> campos;
    ReportBands::forEach(modelo, [&](const ReportBandPlace &lugar, const ReportBand &faixa) {
        // Sub-detail bands read from that sub-detail's pipeline, indexed by the band's level; all
        // other bands read from the layout's main pipeline.
        const bool filha = lugar.role == ReportBandRole::SubDetail || lugar.role == ReportBandRole::SubDetailHeader
            || lugar.role == ReportBandRole::SubDetailFooter;
        const QString propria = filha ? modelo.subDetails[size_t(lugar.level)].pipeline : modelo.pipeline;
        for (const ReportItem &item : faixa.items) {
            for (const QRegularExpressionMatch &m : campo.globalMatch(item.expression)) {
                const QString pipeline = m.captured(1).isEmpty() ? propria : m.captured(1);
                if (pipeline == QLatin1String("Empresa") || pipeline == QLatin1String("Sistema"))
                    continue;
                // Each field is listed once per pipeline, in first-seen order, and that order
                // becomes the column order of the TablePipeline built in imprimir.
                if (!campos[pipeline].contains(m.captured(2)))
                    campos[pipeline] << m.captured(2);
            }
        }
    });
    return campos;
}

// True when `impresso` (a line cut short) ends with the start of `valor`,
// at least three characters of it: the value began to print there.
bool TerminaNoInicio(const QString &impresso, const QString &valor)
{
    // Tries the longest prefix first and shortens it one character at a time down to three: for
    // valor SÃO JOSÉ and impresso ending in SÃO J, n=5 matches. Trimming the prefix lets a cut
    // made just after a space still match.
    for (qsizetype n = valor.size(); n >= 3; --n)
        if (impresso.endsWith(valor.left(n).trimmed()))
            return true;
    return false;
}

// Collects text and barcode primitives of every page in the document's page and primitive order,
// so indexes into the result follow that order.
QStringList Textos(const ReportDocument &documento)
{
    QStringList textos;
    for (const auto &pagina : documento.pages)
        for (const ReportPrimitive &p : pagina)
            if (p.kind == ReportPrimitive::Kind::Text || p.kind == ReportPrimitive::Kind::Barcode)
                textos << p.text;
    return textos;
}

} // namespace

void TestModelosImpressos::init()
{
    // A new empty system for each test function, so rows and pipelines from one data row do not
    // carry over into the next.
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    // Gives the company row a long name and the 40-character city, which layouts print through the
    // Empresa pipeline that Campos leaves to the system.
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = ?, TX_CIDADE = ?, TX_ESTADO = ?"),
        { QStringLiteral("QUORVANT COMÉRCIO E SERVIÇOS DE COBRANÇA DO BRASIL LTDA"), Cidade, QStringLiteral("SP") }));
    QVERIFY(s->tblEmpresa->open());
}

void TestModelosImpressos::cleanup()
{
    // The report holds raw pointers to the table pipelines and to the system's pipelines, so it is
    // destroyed before them.
    m_relatorio.reset();
    m_linhas.clear();
    m_teste.reset();
}

bool TestModelosImpressos::imprimir(const ReportTemplate &modelo, const QList<QVariantMap> &trocar)
{
    // Replacing the report destroys the previous one before the pipelines it referenced are
    // cleared just below.
    m_relatorio = std::make_unique<Report>(QStringLiteral("Teste"));
    m_relatorio->layout() = modelo;
    m_linhas.clear();
    m_valores.clear();
    const QMap<QString, QStringList> campos = Campos(modelo);
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        QList<QVariantList> linhas;
        for (int linha = 0; linha < 2; ++linha) {
            QVariantList valores;
            for (const QString &c : it.value())
                valores << trocar.value(linha).value(c, MaisLongo(it.key(), c, linha));
            linhas << valores;
            m_valores << valores;
        }
        // One pipeline per name that Campos found, with two rows: row 0 the person, row 1 the
        // company.
        m_linhas.push_back(std::make_unique<TablePipeline>(it.key(), it.value(), linhas));
        m_relatorio->addPipeline(m_linhas.back().get());
    }
    // The system's own pipelines are added after the test ones, giving layouts the real company
    // and system data.
    m_relatorio->addPipeline(m_teste->sistema->pplEmpresa.get());
    m_relatorio->addPipeline(m_teste->sistema->pplSistema.get());
    // On false, callers print the report's error as the failure message.
    return m_relatorio->generate();
}

void TestModelosImpressos::semCortes_data()
{
    // Each row is one built-in layout tagged with its printed title; the tag also names the files
    // written by the environment switches.
    QTest::addColumn<ReportTemplate>("modelo");
    QTest::newRow("Relação de Clientes Potenciais") << ModelosPotenciais::Relacao();
    QTest::newRow("Ficha de Cliente Potencial") << ModelosPotenciais::Ficha();
    QTest::newRow("Etiquetas") << ModelosPotenciais::Etiquetas();
    QTest::newRow("Relação de Clientes") << ModelosClientes::Relacao();
    QTest::newRow("Ficha Cadastral de Cliente") << ModelosClientes::FichaCadastral();
    QTest::newRow("Ficha Financeira de Cliente") << ModelosClientes::FichaFinanceira();
    QTest::newRow("Ficha de Cliente") << ModelosClientes::Ficha();
    QTest::newRow("Atendimento a Clientes, sintético") << ModelosAtendimento::Sintetico(TipoAtendimento::Clientes());
    QTest::newRow("Atendimento a Potenciais, analítico")
        << ModelosAtendimento::Analitico(TipoAtendimento::Potenciais());
    QTest::newRow("Cobrança, boleto") << ModelosCobranca::Boleto();
    QTest::newRow("Cobrança, carnê") << ModelosCobranca::Carne();
    QTest::newRow("Cobrança, formulário") << ModelosCobranca::Formulario();
    QTest::newRow("Cobrança, recibo") << ModelosCobranca::Recibo();
    QTest::newRow("Cobrança, duplicata") << ModelosCobranca::Duplicata();
    QTest::newRow("Cobrança, comprovante") << ModelosCobranca::Comprovante();
    QTest::newRow("Formulário de Acordo") << FormularioAcordo::Modelo();
}

void TestModelosImpressos::semCortes()
{
    QFETCH(ReportTemplate, modelo);
    // To compare the layouts before and after a change of the code that draws
    // them: RELVANTA_MODELOS_TEXTO=<folder> writes each as its stored text.
    const QString pastaTexto = qEnvironmentVariable("RELVANTA_MODELOS_TEXTO");
    if (!pastaTexto.isEmpty()) {
        // Named after the data tag, so each row writes its own file.
        QFile arquivo(pastaTexto + u'/' + QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".json"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(ReportSerializer::toText(modelo).toUtf8());
    }
    QVERIFY2(imprimir(modelo), qPrintable(m_relatorio->error()));
    // To look at the pages: RELVANTA_MODELOS_PDF=<folder> writes each as a PDF.
    const QString pasta = qEnvironmentVariable("RELVANTA_MODELOS_PDF");
    if (!pasta.isEmpty())
        QVERIFY(
            m_relatorio->exportPdf(pasta + u'/' + QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".pdf")));
    // Any text that TextosCortados reports fails the row and is listed in the message.
    const QStringList cortados = TextosCortados(m_relatorio->document());
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
    // Nor is a line of a long value left out, but where a line ends in "…"
    // after the value's start.
    const QStringList textos = Textos(m_relatorio->document());
    const QString texto = textos.join(u' ');
    const QString emSequencia = textos.join(QString()); // a word broken across lines
    for (const QVariant &v : std::as_const(m_valores)) {
        // Only string values of at least three characters are checked, the same minimum that
        // TerminaNoInicio needs; dates, numbers and money are skipped.
        if (v.typeId() != QMetaType::QString || v.toString().size() < 3)
            continue;
        // A value counts as shortened when some printed text ends in an ellipsis right after a
        // prefix of that value; then its words need not all appear.
        const bool encurtado = std::any_of(textos.cbegin(), textos.cend(), [&v](const QString &t) {
            return t.endsWith(u'…') && TerminaNoInicio(t.chopped(1).trimmed(), v.toString());
        });
        // Checked word by word because wrapping splits a value over several text primitives, each
        // of which then holds only some of its words.
        for (const QString &palavra : v.toString().split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(encurtado || texto.contains(palavra) || emSequencia.contains(palavra), qPrintable(palavra));
    }
}

void TestModelosImpressos::documentosPeloTipo_data()
{
    QTest::addColumn<ReportTemplate>("modelo");
    // Only the sheets that show documents chosen by person or company kind.
    QTest::newRow("Ficha Cadastral de Cliente") << ModelosClientes::FichaCadastral();
    QTest::newRow("Ficha Financeira de Cliente") << ModelosClientes::FichaFinanceira();
    QTest::newRow("Ficha de Cliente Potencial") << ModelosPotenciais::Ficha();
}

// A person and a company in one run, each holding the other kind's numbers
// too: each sheet shows its own kind's captions and numbers only.
void TestModelosImpressos::documentosPeloTipo()
{
    QFETCH(ReportTemplate, modelo);
    // Each map overrides its row's MaisLongo values for these fields, and the other kind's numbers
    // get distinct values that the last loop requires to be absent.
    const QVariantMap pessoa { { "TX_NOME", "JOSÉ DA SILVA" }, { "TX_CPF", "123.456.789-09" },
        { "TX_CI", "12.345.678-9" }, { "TX_CNPJ", "11.111.111/0001-11" }, { "TX_IE", "111.111.111.111" } };
    const QVariantMap empresa { { "TX_NOME", "COMERCIAL SILVA LTDA" }, { "TX_CPF", "999.999.999-99" },
        { "TX_CI", "99.999.999-9" }, { "TX_CNPJ", "12.345.678/0001-95" }, { "TX_IE", "123.456.789.012" } };
    QVERIFY2(imprimir(modelo, { pessoa, empresa }), qPrintable(m_relatorio->error()));
    const QStringList textos = Textos(m_relatorio->document());
    const qsizetype inicioPessoa = textos.indexOf(QStringLiteral("JOSÉ DA SILVA"));
    const qsizetype inicioEmpresa = textos.indexOf(QStringLiteral("COMERCIAL SILVA LTDA"));
    // Both names must print, the person's first, since row 0 is laid out before row 1.
    QVERIFY(inicioPessoa >= 0 && inicioEmpresa > inicioPessoa);
    // Each stretch starts one text before the name, so a caption printed just before the name
    // falls in that row's part; the person's part ends where the company's begins.
    const QStringList daPessoa = textos.mid(inicioPessoa - 1, inicioEmpresa - inicioPessoa);
    const QStringList daEmpresa = textos.mid(inicioEmpresa - 1);
    for (const char *t : { "CPF", "123.456.789-09", "RG", "12.345.678-9" }) {
        QVERIFY2(daPessoa.contains(QString::fromUtf8(t)), t);
        QVERIFY2(!daEmpresa.contains(QString::fromUtf8(t)), t);
    }
    for (const char *t : { "CNPJ", "12.345.678/0001-95", "Inscrição Estadual", "123.456.789.012" }) {
        QVERIFY2(daEmpresa.contains(QString::fromUtf8(t)), t);
        QVERIFY2(!daPessoa.contains(QString::fromUtf8(t)), t);
    }
    // The person's company numbers and the company's person numbers must appear nowhere in the
    // document.
    for (const char *t : { "11.111.111/0001-11", "111.111.111.111", "999.999.999-99", "99.999.999-9" })
        QVERIFY2(!textos.contains(QString::fromUtf8(t)), t);
}

// QTEST_MAIN supplies main, which creates the application object and runs each private test slot,
// with init before and cleanup after each one.
QTEST_MAIN(TestModelosImpressos)
#include "tst_modelosimpressos.moc"

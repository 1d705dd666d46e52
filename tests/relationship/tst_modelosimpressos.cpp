/*
 * Builds the built-in client and prospect lists with the longest realistic values and checks that
 * no printed text is cut off. Campos collects the bracketed field names from the layout's bands,
 * and MaisLongo picks a value for each name. Those values fill two identical rows of a
 * TablePipeline named after the layout's pipeline, with the company and system pipelines added
 * beside it. The test then requires that TextosCortados finds nothing and that every word of every
 * value shows up on page 1.
 */
#include "framework/report/Report.h"
#include "framework/report/ReportBands.h"
#include "framework/report/TablePipeline.h"
#include "relationship/ModelosClientes.h"
#include "relationship/ModelosPotenciais.h"
#include "system/udtmSistema.h"

#include "support/SistemaTeste.h"
#include "support/TextosCortados.h"

#include <QRegularExpression>
#include <QTest>

// The built-in lists printed with the longest realistic values (names of 60
// letters, cities of 40): no heading and no value is cut at its column's
// edge; a long value takes another line instead.
class TestModelosImpressos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listasSemCortes_data();
    void listasSemCortes();

private:
    std::unique_ptr<SistemaTeste> m_teste;
};

namespace {

// The longest value a column of that name realistically holds.
QVariant MaisLongo(const QString &campo)
{
    // The checks run in order, so each name gets the first rule it matches; a name that matches
    // none gets the 59-letter person's name.
    if (campo.startsWith(QLatin1String("DT_")))
        return QDate(2024, 12, 31);
    if (campo == QLatin1String("TX_ESTADO"))
        return QStringLiteral("SP");
    if (campo == QLatin1String("TX_CEP"))
        return QStringLiteral("12345-678");
    // Any name containing TELEFONE counts, as do the cellphone and fax fields.
    if (campo.contains(QLatin1String("TELEFONE")) || campo == QLatin1String("TX_CELULAR") || campo == QLatin1String("TX_FAX"))
        return QStringLiteral("(11) 99999-9999");
    if (campo.startsWith(QLatin1String("CD_")))
        return QStringLiteral("0012345");
    if (campo == QLatin1String("TX_CIDADE") || campo == QLatin1String("TX_BAIRRO"))
        return QStringLiteral("SÃO JOSÉ DOS CAMPOS DO RIO GRANDE DO NOR"); // 40
    if (campo == QLatin1String("TX_EMAIL"))
        return QStringLiteral("maria.aparecida.ferreira@comercialalbuquerque.com.br");
    return QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA ALBUQUERQUE"); // 59
}

// The fields of the main pipeline the layout prints.
QStringList Campos(const ReportTemplate &modelo)
{
    // Matches only upper-case names in brackets, such as [TX_NOME]; names with lower-case letters
    // or a dot inside the brackets are not collected.
    static const QRegularExpression campo(QStringLiteral("\\[([A-Z][A-Z0-9_]*)\\]"));
    QStringList campos;
    ReportBands::forEach(modelo, [&campos](const ReportBandPlace &, const ReportBand &faixa) {
        for (const ReportItem &item : faixa.items)
            for (const QRegularExpressionMatch &m : campo.globalMatch(item.expression))
                if (!campos.contains(m.captured(1)))
                    campos << m.captured(1);
    });
    return campos;
}

} // namespace

void TestModelosImpressos::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    // Uses a long company name so the header is checked for cuts as well.
    QVERIFY(s->IBODatabase.execute(QStringLiteral("UPDATE SIS_EMPRESA SET TX_NOME = ?"),
                                   {QStringLiteral("QUORVANT COMÉRCIO E SERVIÇOS DE COBRANÇA DO BRASIL LTDA")}));
    QVERIFY(s->tblEmpresa->open());
}

void TestModelosImpressos::cleanup()
{
    m_teste.reset();
}

void TestModelosImpressos::listasSemCortes_data()
{
    QTest::addColumn<ReportTemplate>("modelo");
    QTest::newRow("Relação de Clientes Potenciais") << ModelosPotenciais::Relacao();
    QTest::newRow("Relação de Clientes") << ModelosClientes::Relacao();
}

void TestModelosImpressos::listasSemCortes()
{
    QFETCH(ReportTemplate, modelo);
    const QStringList campos = Campos(modelo);
    QVariantList valores;
    for (const QString &c : campos)
        valores << MaisLongo(c);
    // The two rows are the same, so every band that repeats per record is laid out twice with the
    // longest values.
    TablePipeline linhas(modelo.pipeline, campos, {valores, valores});
    Report relatorio(QStringLiteral("Teste"));
    relatorio.layout() = modelo;
    relatorio.addPipeline(&linhas);
    // The layout also reads the company and system pipelines, so they are added next to the row
    // data.
    relatorio.addPipeline(m_teste->sistema->pplEmpresa.get());
    relatorio.addPipeline(m_teste->sistema->pplSistema.get());
    QVERIFY2(relatorio.generate(), qPrintable(relatorio.error()));
    const QStringList cortados = TextosCortados(relatorio.document());
    QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'\n')));
    // Nor is a line of a long value left out.
    QStringList impressos;
    // Joins every text on page 1 and then looks for each word, so a value that wraps counts as
    // printed only if all its lines are there.
    for (const ReportPrimitive &p : relatorio.document().pages.front())
        if (p.kind == ReportPrimitive::Kind::Text)
            impressos << p.text;
    const QString texto = impressos.join(u' ');
    for (const QVariant &v : std::as_const(valores))
        for (const QString &palavra : v.toString().split(u' ', Qt::SkipEmptyParts))
            QVERIFY2(texto.contains(palavra), qPrintable(palavra));
}

QTEST_MAIN(TestModelosImpressos)
#include "tst_modelosimpressos.moc"

/*
 * Reads the first sheet of an .xlsx with QuaZip and QXmlStreamReader. LeitorXlsx::ler opens the
 * zip and finds the sheet's part through the workbook and its relationships, noting the 1904 date
 * system. It then reads styles.xml into one number kind per cell format, streams sharedStrings.xml
 * into m_textos, and finally streams the sheet, turning each cell's type, style and text into a
 * QVariant. The small parts are read whole through entrada, bounded by MaximoParte; the two large
 * ones are parsed straight from the zip through Parte. verificar reports progress in unpacked
 * bytes, ControleLeituraPlanilha charges cells and texts to the limits, and the first error given
 * to falhar ends the reading.
 */
#include "system/planilhas/PlanilhaXlsx.h"

#include "system/planilhas/ControleLeituraPlanilha.h"
#include "system/planilhas/EscapeOoxml.h"

#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cmath>
#include <optional>

namespace {

// The small parts (workbook, relationships, styles) are read whole; none
// this program reads comes near this.
constexpr qint64 MaximoParte = qint64(16) * 1024 * 1024;
// Excel keeps at most this many cell formats.
constexpr int MaximoEstilos = 65536;
// Elements between two looks at the progress and at "Cancelar".
constexpr int ElementosPorVerificacao = 4096;

const QString Danificada = QStringLiteral("A planilha está danificada ou incompleta e não pôde ser lida.");

// The size a part says it has unpacked (the unpacking stops there).
qint64 tamanhoDaParte(QuaZip &zip, const QString &nome)
{
    // Gives 0 when the part is missing or its information cannot be read.
    QuaZipFileInfo64 info;
    if (!zip.setCurrentFile(nome, QuaZip::csInsensitive) || !zip.getCurrentFileInfo(&info))
        return 0;
    return qint64(info.uncompressedSize);
}

// A part of the zip read as it is parsed, never whole.
class Parte
{
public:
    // The QuaZipFile reads the zip's current file, so the part is selected before open. One Parte
    // should be open at a time on the same zip.
    Parte(QuaZip &zip, const QString &nome)
        : m_arquivo(&zip)
    {
        m_existe = zip.setCurrentFile(nome, QuaZip::csInsensitive);
        m_tamanho = m_existe ? tamanhoDaParte(zip, nome) : 0;
        m_aberta = m_existe && m_arquivo.open(QIODevice::ReadOnly);
    }
    ~Parte()
    {
        if (m_aberta)
            m_arquivo.close();
    }
    bool existe() const { return m_existe; }
    bool aberta() const { return m_aberta; }
    qint64 tamanho() const { return m_tamanho; }
    // Position in the unpacked stream: the bytes handed to the XML reader so far.
    qint64 lidos() const { return m_arquivo.pos(); }
    QIODevice *dispositivo() { return &m_arquivo; }
    // A failure to unpack the part shows here rather than as an XML error, so callers check both.
    bool integra() { return m_arquivo.getZipError() == UNZ_OK; }

private:
    QuaZipFile m_arquivo;
    bool m_existe = false;
    bool m_aberta = false;
    qint64 m_tamanho = 0;
};

class LeitorXlsx
{
public:
    LeitorXlsx(const QString &caminho, const Planilha::Limites &limites)
        : m_zip(caminho)
        , m_controle(limites, m_planilha)
    {
    }
    Planilha ler();

private:
    std::optional<QByteArray> entrada(const QString &nome);
    qint64 tamanho(const QString &nome) { return tamanhoDaParte(m_zip, nome); }
    QString planilhaPrincipal();
    bool lerTextos();
    bool lerEstilos();
    void lerFolha(Parte &parte);
    bool lerCelula(QXmlStreamReader &xml, Planilha::Linha &linha, int numeroLinha);
    QVariant valor(const QString &tipo, int estilo, const QString &texto, const QString &celula);
    QString textoRico(QXmlStreamReader &xml);
    // Looks at the progress now and then; false when the user stopped.
    bool verificar(const Parte &parte);
    void falhar(const QString &mensagem)
    {
        if (m_planilha.erro.isEmpty())
            m_planilha.erro = mensagem;
    }

    QuaZip m_zip;
    Planilha m_planilha;
    ControleLeituraPlanilha m_controle;
    QStringList m_textos;
    // Indexed by a cell's s attribute; each entry is the number kind of that cellXfs entry.
    QVector<PlanilhaXlsx::TipoNumero> m_estilos;
    bool m_base1904 = false;
    qint64 m_jaLidos = 0; // bytes of the parts read before the current one
    // Counts calls to verificar since the last progress report.
    int m_elementos = 0;
};

// Styles are read before the progress starts. The progress total is the stated unpacked size of
// the shared strings plus the sheet. Shared strings come before the sheet because "s" cells refer
// to them by index.
Planilha LeitorXlsx::ler()
{
    if (!m_zip.open(QuaZip::mdUnzip)) {
        falhar(Danificada);
        return m_planilha;
    }
    const QString folha = planilhaPrincipal();
    // planilhaPrincipal returns an empty name on failure, so erro is checked before the name is
    // used.
    if (!m_planilha.ok() || !lerEstilos())
        return m_planilha;
    m_controle.iniciar(tamanho(QStringLiteral("xl/sharedStrings.xml")) + tamanho(folha));
    if (!lerTextos())
        return m_planilha;
    Parte parte(m_zip, folha);
    if (!parte.existe())
        falhar(QStringLiteral("A planilha não tem a folha %1.").arg(folha));
    else if (!parte.aberta())
        falhar(Danificada);
    else
        lerFolha(parte);
    return m_planilha;
}

// Between reports it only tells whether an error is set. On every ElementosPorVerificacao-th call
// it reports the bytes done so far (earlier parts plus this part's position) and returns false if
// andamento refuses.
bool LeitorXlsx::verificar(const Parte &parte)
{
    if (++m_elementos < ElementosPorVerificacao)
        return m_planilha.ok();
    m_elementos = 0;
    return m_controle.andamento(m_jaLidos + parte.lidos()) && m_planilha.ok();
}

// Returns nullopt without an error for a missing part. It returns nullopt with an error for a part
// that cannot be opened, that states more than MaximoParte, or that unpacks to more. Reading
// MaximoParte + 1 bytes catches an understated size without reading much past the bound.
std::optional<QByteArray> LeitorXlsx::entrada(const QString &nome)
{
    Parte parte(m_zip, nome);
    if (!parte.existe())
        return std::nullopt;
    if (!parte.aberta() || parte.tamanho() > MaximoParte) {
        falhar(Danificada);
        return std::nullopt;
    }
    QByteArray conteudo = parte.dispositivo()->read(MaximoParte + 1);
    if (!parte.integra() || conteudo.size() > MaximoParte) {
        falhar(Danificada);
        return std::nullopt;
    }
    return conteudo;
}

// The first sheet of the workbook, through its relationship; the usual
// name when the workbook does not say.
QString LeitorXlsx::planilhaPrincipal()
{
    // workbook.xml is required; the relationships part is optional.
    const std::optional<QByteArray> livro = entrada(QStringLiteral("xl/workbook.xml"));
    if (!livro) {
        falhar(Danificada);
        return {};
    }
    QString relacao;
    QXmlStreamReader xml(*livro);
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // date1904 sets the base that valor later uses for serial dates.
        if (xml.name() == u"workbookPr") {
            const auto v = xml.attributes().value(QStringLiteral("date1904"));
            m_base1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet" && relacao.isEmpty()) {
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == u"id" && !a.prefix().isEmpty())
                    relacao = a.value().toString();
            }
        }
    }
    // This default is kept when the relationships part is missing or no Relationship has the
    // sheet's Id.
    QString alvo = QStringLiteral("worksheets/sheet1.xml");
    if (const std::optional<QByteArray> rels = entrada(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        QXmlStreamReader r(*rels);
        while (!r.atEnd() && !r.hasError()) {
            if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship"
                && r.attributes().value(QStringLiteral("Id")) == relacao)
                alvo = r.attributes().value(QStringLiteral("Target")).toString();
        }
    }
    // Absolute targets are taken from the package root and relative ones from xl/:
    // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
    // "xl/worksheets/sheet1.xml".
    if (alvo.startsWith(QLatin1Char('/')))
        return alvo.mid(1);
    return QStringLiteral("xl/") + alvo;
}

// The text of a string item: its runs joined, phonetic runs left out.
QString LeitorXlsx::textoRico(QXmlStreamReader &xml)
{
    // Reads to the end tag of the element it was called on (si or is) and joins every t inside,
    // including those in r runs. The text is then unescaped for "_xHHHH_" sequences.
    QString texto;
    const QString fim = xml.name().toString();
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == fim)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"rPh")
            xml.skipCurrentElement();
        else if (xml.name() == u"t")
            texto += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return EscapeOoxml::desfazer(texto);
}

// A workbook without shared strings still reads; any "s" cell then fails later in valor.
bool LeitorXlsx::lerTextos()
{
    Parte parte(m_zip, QStringLiteral("xl/sharedStrings.xml"));
    if (!parte.existe())
        return m_planilha.ok();
    if (!parte.aberta()) {
        falhar(Danificada);
        return false;
    }
    QXmlStreamReader xml(parte.dispositivo());
    while (!xml.atEnd() && !xml.hasError() && verificar(parte)) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
            continue;
        QString texto = textoRico(xml);
        // Each text is charged by its UTF-16 length before it is kept, and a refusal stops the
        // reading.
        if (!m_controle.texto(texto.size()))
            return false;
        m_textos.append(std::move(texto));
    }
    // The part's whole stated size counts as done, so the sheet's progress starts from there.
    m_jaLidos += parte.tamanho();
    if (!m_planilha.ok())
        return false;
    // A failure to unpack is reported with the same message as malformed XML.
    if (xml.hasError() || !parte.integra())
        falhar(QStringLiteral("A planilha está danificada: a lista de textos (sharedStrings.xml) é inválida perto "
                              "da linha %1.")
                   .arg(xml.lineNumber()));
    return m_planilha.ok();
}

// Without styles.xml, m_estilos stays empty and every numeric cell is a plain number.
bool LeitorXlsx::lerEstilos()
{
    const std::optional<QByteArray> conteudo = entrada(QStringLiteral("xl/styles.xml"));
    if (!conteudo)
        return m_planilha.ok();
    QHash<int, QString> codigos;
    bool emCelulas = false;
    QXmlStreamReader xml(*conteudo);
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            emCelulas = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"numFmt" && codigos.size() < MaximoEstilos)
            codigos.insert(
                a.value(QStringLiteral("numFmtId")).toInt(), a.value(QStringLiteral("formatCode")).toString());
        else if (xml.name() == u"cellXfs")
            emCelulas = true;
        else if (emCelulas && xml.name() == u"xf" && m_estilos.size() < MaximoEstilos) {
            // Only xf entries inside cellXfs are counted, not those of cellStyleXfs, so positions
            // match the cells' s values. An id missing from codigos gives an empty code, which for
            // ids from 164 up yields Numero.
            const int id = a.value(QStringLiteral("numFmtId")).toInt();
            m_estilos.append(PlanilhaXlsx::tipoDoFormato(id, codigos.value(id)));
        }
    }
    if (xml.hasError())
        falhar(QStringLiteral("A planilha está danificada: os estilos (styles.xml) são inválidos perto da linha %1.")
                   .arg(xml.lineNumber()));
    return m_planilha.ok();
}

// A row with an r attribute takes that 1-based number; a row without one follows the previous row,
// the first being row 0.
void LeitorXlsx::lerFolha(Parte &parte)
{
    QXmlStreamReader xml(parte.dispositivo());
    int numeroLinha = -1;
    while (!xml.atEnd() && !xml.hasError() && verificar(parte)) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"row")
            continue;
        const int r = xml.attributes().value(QStringLiteral("r")).toInt();
        // r="5" gives index 4, and a following row with no r gives 5.
        numeroLinha = r > 0 ? r - 1 : numeroLinha + 1;
        if (numeroLinha >= Planilha::MaximoLinhas) {
            falhar(QStringLiteral("A planilha tem linhas além da última do Excel (%1).").arg(numeroLinha + 1));
            break;
        }
        Planilha::Linha linha;
        while (!xml.atEnd() && !xml.hasError() && verificar(parte)) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"row")
                break;
            if (token == QXmlStreamReader::StartElement && xml.name() == u"c" && !lerCelula(xml, linha, numeroLinha))
                break;
        }
        // Trailing null cells are trimmed so the row ends at its last filled cell; a row left
        // empty is not kept.
        while (!linha.isEmpty() && linha.last().isNull())
            linha.removeLast();
        // A row cut short by an error is not appended.
        if (!linha.isEmpty() && !xml.hasError() && m_planilha.ok())
            m_planilha.linhas.append(std::move(linha));
    }
    // The message names column A of the last row started.
    if (m_planilha.ok() && (xml.hasError() || !parte.integra()))
        falhar(QStringLiteral("A planilha está danificada: a folha é inválida perto da linha %1 (célula %2).")
                   .arg(numeroLinha + 1)
                   .arg(Planilha::nomeCelula(qMax(numeroLinha, 0), 0)));
}

// A cell without a usable r takes the column after the row's current end: after a cell in C (row
// size 3) it lands in D.
bool LeitorXlsx::lerCelula(QXmlStreamReader &xml, Planilha::Linha &linha, int numeroLinha)
{
    const QXmlStreamAttributes a = xml.attributes();
    const QString referencia = a.value(QStringLiteral("r")).toString();
    int coluna = Planilha::colunaDaReferencia(referencia);
    if (coluna < 0)
        coluna = int(linha.size());
    if (coluna >= Planilha::MaximoColunas) {
        falhar(QStringLiteral("Célula %1: coluna além da última do Excel.").arg(referencia));
        return false;
    }
    const QString tipo = a.value(QStringLiteral("t")).toString();
    // A missing s gives 0, the first cell format.
    const int estilo = a.value(QStringLiteral("s")).toInt();
    QString texto;
    bool temValor = false;
    // Children other than v and is, such as a formula, are skipped; if several values appear, the
    // last one wins.
    while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"c")
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"v") {
            texto = xml.readElementText();
            temValor = true;
        } else if (xml.name() == u"is") {
            texto = textoRico(xml);
            temValor = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // A cell with no value is not stored and charges nothing. A malformed document returns false.
    if (xml.hasError() || !temValor)
        return !xml.hasError();
    if (tipo == u"inlineStr" || tipo == u"str") {
        // Inline and formula texts are charged here; shared texts were charged when read.
        if (!m_controle.texto(texto.size()))
            return false;
    }
    // valor reports a bad value through falhar, which is checked right after.
    const QVariant v = valor(tipo, estilo, texto, Planilha::nomeCelula(numeroLinha, coluna));
    if (!m_planilha.ok())
        return false;
    if (linha.size() <= coluna) {
        if (!m_controle.celulas(coluna + 1 - linha.size()))
            return false;
        linha.resize(coluna + 1);
    }
    linha[coluna] = v;
    return true;
}

QVariant LeitorXlsx::valor(const QString &tipo, int estilo, const QString &texto, const QString &celula)
{
    using PlanilhaXlsx::TipoNumero;
    // An "s" value is a position in m_textos: "2" gives the third shared text. A non-number or an
    // out-of-range position fails.
    if (tipo == u"s") {
        bool ok = false;
        const int i = texto.toInt(&ok);
        if (ok && i >= 0 && i < m_textos.size())
            return m_textos[i];
        falhar(QStringLiteral("Célula %1: o texto da célula não existe na planilha.").arg(celula));
        return {};
    }
    if (tipo == u"inlineStr" || tipo == u"str")
        return texto;
    if (tipo == u"b")
        return texto.trimmed() == u"1" || texto.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    // Error cells become empty.
    if (tipo == u"e")
        return {};
    // An ISO 8601 date-time is kept as a QDateTime if it parses, otherwise a date-only text as a
    // QDate; anything else fails.
    if (tipo == u"d") {
        const QDateTime momento = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
        const QDate data = momento.isValid() ? momento.date() : QDate::fromString(texto.trimmed(), Qt::ISODate);
        if (!data.isValid())
            falhar(QStringLiteral("Célula %1: \"%2\" não é uma data válida.").arg(celula, texto));
        return momento.isValid() ? QVariant(momento) : QVariant(data);
    }
    // Any other type is numeric, and empty text gives an empty cell.
    if (texto.trimmed().isEmpty())
        return {};
    // An s outside the styles list, or no styles at all, means a plain number.
    const TipoNumero formato = estilo >= 0 && estilo < m_estilos.size() ? m_estilos[estilo] : TipoNumero::Numero;
    bool ok = false;
    const double numero = texto.trimmed().toDouble(&ok);
    // A text that is not a number is reported as a bad date when its format is a date or time
    // kind.
    if (!ok || !std::isfinite(numero)) {
        falhar(formato == TipoNumero::Numero
                ? QStringLiteral("Célula %1: \"%2\" não é um número.").arg(celula, texto)
                : QStringLiteral("Célula %1: \"%2\" não é uma data válida.").arg(celula, texto));
        return {};
    }
    if (formato == TipoNumero::Numero)
        return numero;
    // 45366.75 with the 1900 base gives 15/03/2024 18:00. It is kept as the date, the time or
    // both, following the format.
    const QDateTime momento = PlanilhaXlsx::dataDoSerial(numero, m_base1904);
    if (!momento.isValid()) {
        falhar(QStringLiteral("Célula %1: %2 não é uma data válida.").arg(celula, texto));
        return {};
    }
    if (formato == TipoNumero::Data)
        return momento.date();
    if (formato == TipoNumero::Hora)
        return momento.time();
    return momento;
}

} // namespace

Planilha PlanilhaXlsx::ler(const QString &caminho, const Planilha::Limites &limites)
{
    return LeitorXlsx(caminho, limites).ler();
}

PlanilhaXlsx::TipoNumero PlanilhaXlsx::tipoDoFormato(int id, const QString &codigo)
{
    // Ids below 164 are Excel's built-in formats, classed by fixed ranges; from 164 on, the kind
    // comes from the format code.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return TipoNumero::Data;
    if (id == 22)
        return TipoNumero::DataHora;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return TipoNumero::Hora;
    if (id < 164)
        return TipoNumero::Numero;
    // Only the first section (positive numbers) tells the kind.
    bool data = false;
    bool hora = false;
    bool aspas = false;
    // Skips quoted literals, the character after \, _ or *, and bracketed parts other than
    // elapsed-time markers. So "dd/mm/yyyy" is Data, "[h]:mm" is Hora and "[Red]0.00" is Numero.
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') {
            aspas = !aspas;
        } else if (aspas) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            // An unclosed [ ends the scan.
            const qsizetype fim = codigo.indexOf(u']', i);
            const QString dentro = codigo.mid(i + 1, fim - i - 1).toLower();
            if (dentro == u"h" || dentro == u"hh" || dentro == u"m" || dentro == u"mm" || dentro == u"s"
                || dentro == u"ss")
                hora = true;
            i = fim < 0 ? codigo.size() : fim;
        } else if (c == u';') {
            break;
        } else {
            const QChar l = c.toLower();
            if (l == u'd' || l == u'y' || l == u'm')
                data = true;
            else if (l == u'h' || l == u's')
                hora = true;
        }
    }
    // "mm" next to hours is minutes.
    if (data && hora) {
        // The second look searches the whole lowercased code, quote marks removed, for d or y.
        // "hh:mm" is Hora, and "dd/mm/yyyy hh:mm" is DataHora.
        QString sem = codigo.toLower();
        sem.remove(QLatin1Char('"'));
        const bool soMinutos = !sem.contains(u'd') && !sem.contains(u'y');
        return soMinutos ? TipoNumero::Hora : TipoNumero::DataHora;
    }
    if (data)
        return TipoNumero::Data;
    return hora ? TipoNumero::Hora : TipoNumero::Numero;
}

QDateTime PlanilhaXlsx::dataDoSerial(double serial, bool base1904)
{
    // 31/12/9999 in the 1900 system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    // The whole part counts days from the base, and the fraction is the time of day rounded to the
    // millisecond. A fraction that rounds to 86400000 ms moves the value to the next midnight.
    qint64 dias = qint64(std::floor(serial));
    qint64 milissegundos = std::llround((serial - double(dias)) * 86400000.0);
    if (milissegundos >= 86400000) {
        ++dias;
        milissegundos = 0;
    }
    // In the 1904 system serial 0 is 01/01/1904; in the 1900 system it is 30/12/1899.
    const QDate base = base1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return QDateTime(base.addDays(dias), QTime::fromMSecsSinceStartOfDay(int(milissegundos)));
}

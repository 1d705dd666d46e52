/*
 * Builds the static Pix Copia e Cola text from a typed key and the receiver's data.
 * ValidarChavePix tells the key's kind by its shape and rewrites it in directory form.
 * GerarPixCopiaECola then normalises name, city, txid and description and checks the amount.
 * MontarBrCode joins id-length-value elements and appends CrcPix of everything before it. The
 * compiled patterns are the only state.
 */
#include "funcoes/uPix.h"

#include "funcoes/uFuncoes.h"

#include <QRegularExpression>

namespace {

// Longest amount text accepted, point included: "9999999999.99" has 13 characters.
constexpr int LimiteValor = 13;
// The two-digit length of an element caps any value at 99 characters.
constexpr int LimiteCampo = 99;
const QString GuiPix = QStringLiteral("br.gov.bcb.pix");

bool ehAsciiVisivel(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

bool ehLetraOuDigito(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// One id-length-value element; the value's length is below 100.
QString campo(QStringView id, QStringView valor)
{
    // The length is the value's character count in two digits: id "00" with "br.gov.bcb.pix" (14)
    // gives "0014br.gov.bcb.pix".
    return id + QString::number(valor.size()).rightJustified(2, u'0') + valor;
}

ChavePix chaveValida(TipoChavePix tipo, const QString &chave)
{
    return { tipo, chave, {} };
}

ChavePix chaveInvalida(const QString &erro)
{
    return { TipoChavePix::Invalida, {}, erro };
}

ChavePix chaveTelefone(const QString &texto)
{
    QString numero = texto;
    // Blanks, parentheses, dots and hyphens go, so "+55 (11) 98765-4321" becomes "+5511987654321":
    // "+55", a two-digit DDD not starting with 0, then 8 or 9 digits.
    numero.remove(QRegularExpression(QStringLiteral("[\\s().-]")));
    static const QRegularExpression formato(QStringLiteral("^\\+55[1-9][0-9][0-9]{8,9}$"));
    if (!formato.match(numero).hasMatch())
        return chaveInvalida(QStringLiteral("Chave Pix inválida: o telefone deve ter +55, o DDD e o número."));
    return chaveValida(TipoChavePix::Telefone, numero);
}

ChavePix chaveEmail(const QString &texto)
{
    static const QRegularExpression formato(QStringLiteral(
        "^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]*[a-z0-9])?(?:\\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)+$"));
    // Lower-cased before matching, so the pattern lists only lower-case letters and the key is
    // stored that way.
    const QString email = texto.toLower();
    if (email.size() > 77 || !formato.match(email).hasMatch())
        return chaveInvalida(QStringLiteral("Chave Pix inválida: o e-mail não está num formato válido."));
    return chaveValida(TipoChavePix::Email, email);
}

ChavePix chaveDocumento(const QString &texto)
{
    // Upper case lets the letters of an alphanumeric CNPJ pass ValidarCNPJ; dropping the mask
    // turns "123.456.789-09" into eleven digits.
    QString documento = texto.toUpper();
    documento.remove(QRegularExpression(QStringLiteral("[./-]")));
    // Eleven characters count as a CPF only when all are digits; other eleven-character texts fall
    // to the closing message.
    if (documento.size() == 11 && SomenteNumeros(documento) == documento) {
        if (!ValidarCPF(documento))
            return chaveInvalida(QStringLiteral("Chave Pix inválida: os dígitos verificadores do CPF não conferem."));
        return chaveValida(TipoChavePix::CPF, documento);
    }
    if (documento.size() == 14) {
        if (!ValidarCNPJ(documento))
            return chaveInvalida(QStringLiteral("Chave Pix inválida: os dígitos verificadores do CNPJ não conferem."));
        return chaveValida(TipoChavePix::CNPJ, documento);
    }
    return chaveInvalida(
        QStringLiteral("Chave Pix inválida: informe CPF, CNPJ, e-mail, telefone com +55 ou chave aleatória."));
}

} // namespace

ChavePix ValidarChavePix(const QString &texto)
{
    const QString chave = texto.trimmed();
    if (chave.isEmpty())
        return chaveInvalida(QStringLiteral("Informe a chave Pix."));
    // A leading '+' always means phone and any '@' means e-mail, whatever else the text holds.
    if (chave.startsWith(u'+'))
        return chaveTelefone(chave);
    if (chave.contains(u'@'))
        return chaveEmail(chave);
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // The UUID is matched and stored lower-cased, so upper-case random keys are accepted.
    if (chave.size() == 36 && uuid.match(chave.toLower()).hasMatch())
        return chaveValida(TipoChavePix::Aleatoria, chave.toLower());
    return chaveDocumento(chave);
}

QString NormalizarTextoPix(const QString &texto, int limite)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : RemoverAcentos(texto).toUpper()) {
        if (c.isSpace())
            c = u' ';
        // Non-ASCII and control characters are dropped, and a blank is skipped at the start or
        // after another blank.
        if (!ehAsciiVisivel(c) || (c == u' ' && (resultado.isEmpty() || resultado.endsWith(u' '))))
            continue;
        resultado += c;
    }
    // Trimming after the cut removes a blank left at the cut, so the result can be shorter than
    // limite.
    return resultado.left(limite).trimmed();
}

QString NormalizarTxidPix(const QString &texto)
{
    QString txid;
    for (QChar c : texto) {
        if (ehLetraOuDigito(c) && txid.size() < 25)
            txid += c;
    }
    return txid.isEmpty() ? QStringLiteral("***") : txid;
}

QString CrcPix(QStringView texto)
{
    quint16 crc = 0xFFFF;
    for (QChar c : texto) {
        // Only the low byte of each character enters, so the text must be ASCII; bits are shifted
        // out most significant first.
        crc ^= quint16(quint8(c.unicode()) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padding keeps four digits: 0x0A1B prints "A1B" and becomes "0A1B".
    return QString::number(crc, 16).toUpper().rightJustified(4, u'0');
}

QString MontarBrCode(const CamposBrCode &c)
{
    QString conta = campo(u"00", GuiPix) + campo(u"01", c.chave);
    if (!c.descricao.isEmpty())
        conta += campo(u"02", c.descricao);
    // Account element 26 nests GUI, key and optional description, between the fixed format,
    // category and currency elements.
    QString codigo = campo(u"00", u"01") + campo(u"26", conta) + campo(u"52", u"0000") + campo(u"53", u"986");
    if (!c.valor.isZero())
        codigo += campo(u"54", c.valor.toPlainString(2, u'.'));
    // "6304" is the CRC element's id and length; it is part of the CRC input.
    codigo += campo(u"58", u"BR") + campo(u"59", c.nome) + campo(u"60", c.cidade) + campo(u"62", campo(u"05", c.txid))
        + QStringLiteral("6304");
    return codigo + CrcPix(codigo);
}

PixGerado GerarPixCopiaECola(const DadosPix &dados)
{
    const ChavePix chave = ValidarChavePix(dados.chave);
    if (chave.tipo == TipoChavePix::Invalida)
        return { {}, chave.erro };
    CamposBrCode campos;
    campos.chave = chave.chave;
    campos.nome = NormalizarTextoPix(dados.nome, LimiteNomePix);
    campos.cidade = NormalizarTextoPix(dados.cidade, LimiteCidadePix);
    // Checked after normalising, so a name made only of dropped characters is refused too.
    if (campos.nome.isEmpty() || campos.cidade.isEmpty())
        return { {}, QStringLiteral("Informe o nome e a cidade do recebedor do Pix.") };
    const Money valor = dados.valor.roundedToCents();
    // Checked after rounding, so the size test sees the text that goes into element 54.
    if (valor.isNegative() || valor.toPlainString(2, u'.').size() > LimiteValor)
        return { {}, QStringLiteral("O valor do Pix deve ser positivo e caber em 13 caracteres.") };
    campos.valor = valor;
    campos.txid = NormalizarTxidPix(dados.txid);
    // The merchant account holds GUI, key and description in 99 characters.
    const int resto = LimiteCampo - 4 - GuiPix.size() - 4 - int(campos.chave.size()) - 4;
    campos.descricao = resto > 0 ? NormalizarTextoPix(dados.descricao, resto) : QString();
    return { MontarBrCode(campos), {} };
}

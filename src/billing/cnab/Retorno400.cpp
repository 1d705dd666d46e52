/*
 * Reads a CNAB 400 return file from its split lines: a header, detail records of the bank's detail
 * type, and a trailer. Each record must carry its own line number in positions 395 to 400. The
 * bank comes from header positions 77 to 79 and supplies the layouts that Leitor reads by name.
 * Faults throw a Falha with the line, which LerRetorno400 turns into "Linha N: ..." text.
 */
#include "billing/cnab/Cnab400.h"
#include "billing/cnab/LeitorRegistro.h"
#include "billing/cnab/LinhasArquivo.h"

namespace Cnab {

namespace {

// Every record's number (positions 395 to 400) is its line.
void ConferirSequencia(const QByteArray &registro, int linha)
{
    const QByteArray numero = registro.mid(394, 6);
    if (numero.toInt() != linha || numero.size() != 6 || !std::all_of(numero.begin(), numero.end(), ::isdigit))
        throw Falha { linha,
            QStringLiteral("número do registro \"%1\" (posições 395 a 400) fora de ordem; esperado %2.")
                .arg(QString::fromLatin1(numero), QString::number(linha).rightJustified(6, u'0')) };
}

TituloRetorno Titulo(const Banco400 &banco, const QByteArray &registro, int linha)
{
    const Leitor l(banco.detalheRetorno, registro, linha);
    TituloRetorno t;
    t.linha = linha;
    t.nossoNumero = l.texto("nossoNumero");
    t.seuNumero = l.texto("seuNumero");
    t.idRecebimento = l.texto("idRecebimento");
    t.codigoOcorrencia = l.texto("movimento");
    // Refusal reasons come from the bank's table, or from FEBRABAN's when the bank has none.
    Classificar(t, banco.ocorrencias, banco.motivosRecusa.isEmpty() ? MotivosRecusaFebraban() : banco.motivosRecusa,
        MotivosBaixaFebraban(), l.texto("motivos"));
    t.vencimento = l.data("vencimento");
    t.dataOcorrencia = l.data("dataOcorrencia");
    t.dataCredito = l.data("dataCredito");
    t.valorTitulo = l.dinheiro("valor");
    t.valorPago = l.dinheiro("valorPago");
    t.juros = l.dinheiro("juros");
    t.desconto = l.dinheiro("desconto");
    t.abatimento = l.dinheiro("abatimento");
    t.tarifa = l.dinheiro("tarifa");
    // The net value is paid minus fee, computed here and not read from the record.
    t.valorLiquido = t.valorPago - t.tarifa;
    return t;
}

Retorno Ler(const QVector<QByteArray> &linhas)
{
    // At least one line is needed, as SepararLinhas gives whenever it succeeds.
    const QByteArray &cabecalho = linhas.first();
    if (cabecalho[0] != '0')
        throw Falha { 1, QStringLiteral("o arquivo não começa pelo cabeçalho do arquivo (registro 0).") };
    const QString codigo = QString::fromLatin1(cabecalho.mid(76, 3));
    const Banco400 *banco = Banco400PorCodigo(codigo);
    if (!banco)
        throw Falha { 1, QStringLiteral("o banco %1 não é lido no layout CNAB 400.").arg(codigo) };
    // The bank is checked first, so an unknown bank is reported even when the file is not a
    // return.
    if (cabecalho[1] != '2')
        throw Falha { 1, QStringLiteral("o arquivo não é um retorno (é uma remessa ou outro arquivo).") };
    const Leitor h(banco->headerRetorno, cabecalho, 1);
    Retorno r;
    r.layout = Layout::Cnab400;
    r.banco = codigo;
    r.agencia = h.texto("agencia");
    r.conta = h.texto("conta");
    r.convenio = h.texto("convenio");
    r.sequencia = int(h.numero("sequencia"));
    r.geracao = h.data("geracao");
    ConferirSequencia(cabecalho, 1);
    int i = 1;
    // Records of any other type between header and trailer are checked for their number and
    // otherwise skipped. A second header fails.
    for (; i < linhas.size() && linhas[i][0] != '9'; ++i) {
        ConferirSequencia(linhas[i], i + 1);
        if (linhas[i][0] == '0')
            throw Falha { i + 1, QStringLiteral("segundo cabeçalho do arquivo (registro 0).") };
        if (linhas[i][0] != banco->tipoDetalhe)
            continue;
        r.titulos << Titulo(*banco, linhas[i], i + 1);
        // The total is summed from the details. The trailer is checked only for its number and its
        // bank code, not for counts or sums.
        r.valorTotal += r.titulos.last().valorTitulo;
    }
    if (i >= linhas.size())
        throw Falha { int(linhas.size()), QStringLiteral("o arquivo termina sem o rodapé do arquivo (registro 9).") };
    ConferirSequencia(linhas[i], i + 1);
    const Leitor t(banco->trailerRetorno, linhas[i], i + 1);
    if (t.texto("banco") != codigo)
        throw Falha { i + 1,
            QStringLiteral("o banco %1 do rodapé não é o do cabeçalho (%2).").arg(t.texto("banco"), codigo) };
    if (i + 1 < linhas.size())
        throw Falha { i + 2, QStringLiteral("registro depois do rodapé do arquivo.") };
    r.quantidadeTitulos = int(r.titulos.size());
    return r;
}

} // namespace

const Banco400 *Banco400PorCodigo(const QString &codigo)
{
    // The first bank whose code matches is returned, and any other code gives null.
    for (const Banco400 *b : { &Bradesco400(), &Itau400(), &BancoBrasil400() })
        if (codigo == QLatin1String(b->codigo))
            return b;
    return nullptr;
}

LeituraRetorno LerRetorno400(const QVector<QByteArray> &linhas)
{
    try {
        return { Ler(linhas), {}, 0 };
    } catch (const Falha &f) {
        return { {}, NaLinha(f.linha, f.texto), f.linha };
    }
}

} // namespace Cnab

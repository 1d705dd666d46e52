/*
 * Turns the postal-code service's JSON body into a ResultadoCep. It parses the body, checks the
 * not-found flag and reads the seven items. An object in which none of the items has text is
 * rejected.
 */
#include "relationship/cep/RespostaCep.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace {

// A text item; a number is taken in its plain form, anything else is empty.
QString Item(const QJsonObject &objeto, const char *nome)
{
    const QJsonValue valor = objeto.value(QLatin1String(nome));
    if (valor.isString())
        return valor.toString().trimmed();
    if (valor.isDouble())
        return QString::number(valor.toDouble(), 'f', 0);
    return {};
}

bool NaoEncontrado(const QJsonObject &objeto)
{
    const QJsonValue erro = objeto.value(QLatin1String("erro"));
    if (erro.isBool())
        return erro.toBool();
    // Any other type of "erro", or its absence, counts as found.
    return erro.isString() && erro.toString().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

ResultadoCep ResultadoCep::Encontrado(const EnderecoCep &endereco)
{
    return { Situacao::Encontrado, endereco, {} };
}

ResultadoCep ResultadoCep::NaoEncontrado()
{
    // Each outcome but a failure carries its shared message constant, so callers can show mensagem
    // directly.
    return { Situacao::NaoEncontrado, {}, MensagemCepNaoEncontrado };
}

ResultadoCep ResultadoCep::Invalido()
{
    return { Situacao::Invalido, {}, MensagemCepInvalido };
}

ResultadoCep ResultadoCep::Falha(const QString &mensagem)
{
    return { Situacao::Falha, {}, mensagem };
}

ResultadoCep LerRespostaCep(const QByteArray &corpo)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !documento.isObject())
        return ResultadoCep::Falha(MensagemCepRespostaIlegivel);
    const QJsonObject objeto = documento.object();
    if (NaoEncontrado(objeto))
        return ResultadoCep::NaoEncontrado();
    const EnderecoCep endereco { Item(objeto, "cep"), Item(objeto, "logradouro"), Item(objeto, "complemento"),
        Item(objeto, "bairro"), Item(objeto, "localidade"), Item(objeto, "uf"), Item(objeto, "ibge") };
    // "{}" or an object with only unknown keys equals the empty address and is treated as
    // unreadable.
    if (endereco == EnderecoCep {})
        return ResultadoCep::Falha(MensagemCepRespostaIlegivel);
    return ResultadoCep::Encontrado(endereco);
}

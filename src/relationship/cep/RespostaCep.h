#pragma once

#include <QByteArray>
#include <QString>

// An address of the postal-code service, as the client row takes it.
struct EnderecoCep
{
    QString cep; // "01001-000"
    QString logradouro; // street
    QString complemento; // the service's note on the street ("lado ímpar")
    QString bairro;
    QString localidade; // city
    QString uf; // state abbreviation
    QString ibge; // the municipality's IBGE code

    bool operator==(const EnderecoCep &) const = default;
};

// How a postal-code search ended, with the message the user is shown.
struct ResultadoCep
{
    enum class Situacao { Encontrado, NaoEncontrado, Invalido, Falha };

    Situacao situacao = Situacao::Falha;
    EnderecoCep endereco; // when found
    QString mensagem; // empty when found

    bool encontrado() const { return situacao == Situacao::Encontrado; }

    static ResultadoCep Encontrado(const EnderecoCep &endereco);
    static ResultadoCep NaoEncontrado();
    static ResultadoCep Invalido();
    static ResultadoCep Falha(const QString &mensagem);
};

// Reads the service's JSON answer: an object with "cep", "logradouro",
// "complemento", "bairro", "localidade", "uf" and "ibge" (missing items are
// empty, unknown ones ignored), or "erro" true (or the text "true") for a
// postal code the service does not know. Anything else cannot be read.
ResultadoCep LerRespostaCep(const QByteArray &corpo);

inline const QString MensagemCepInvalido = QStringLiteral("CEP inválido");
inline const QString MensagemCepNaoEncontrado = QStringLiteral("CEP não encontrado");
inline const QString MensagemCepSemConexao = QStringLiteral(
    "Não foi possível conectar ao serviço de busca de CEP.\r\rVerifique a conexão com a internet e tente novamente.");
// %1: the time limit in seconds.
inline const QString MensagemCepSemResposta
    = QStringLiteral("O serviço de busca de CEP não respondeu em %1 segundos.\r\rTente novamente em alguns instantes.");
// %1: the HTTP status.
inline const QString MensagemCepErroServico
    = QStringLiteral("O serviço de busca de CEP está com problemas (erro %1).\r\rTente novamente mais tarde.");
inline const QString MensagemCepRespostaIlegivel
    = QStringLiteral("O serviço de busca de CEP enviou uma resposta que não pôde ser lida.");

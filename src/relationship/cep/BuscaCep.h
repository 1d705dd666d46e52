#pragma once

#include "relationship/cep/ConfiguracaoCep.h"
#include "relationship/cep/RespostaCep.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkReply;

// The client of the ViaCEP postal-code service: GET <base>/<8 digits>/json/,
// bounded by the time limit of the settings. A postal code is searched by
// its digits only ("01001-000" asks for 01001000); one that does not have
// exactly eight sends no request and comes back invalid.
class BuscaCep : public QObject
{
    Q_OBJECT
public:
    explicit BuscaCep(const ConfiguracaoCep &configuracao, QObject *parent = nullptr);
    ~BuscaCep() override;

    const ConfiguracaoCep &configuracao() const { return m_configuracao; }

    // The eight digits of a typed postal code; empty when it has more or fewer.
    static QString DigitosCep(const QString &texto);
    // The address asked for these digits.
    QUrl EnderecoConsulta(const QString &digitos) const;

    // Starts a search; BuscaEfetuada tells how it ended (always later, also
    // for an invalid postal code).
    void Buscar(const QString &cep);
    // Searches and waits for the end, with the wait cursor; the windows keep
    // painting meanwhile, and keys and clicks wait until the answer is in.
    ResultadoCep BuscarEAguardar(const QString &cep);

Q_SIGNALS:
    void BuscaEfetuada(const ResultadoCep &resultado);

private:
    using Conclusao = std::function<void(const ResultadoCep &)>;
    void Pedir(const QString &digitos, Conclusao concluida);
    ResultadoCep Resultado(QNetworkReply &resposta, const QString &digitos) const;

    ConfiguracaoCep m_configuracao;
    QNetworkAccessManager m_rede;
};

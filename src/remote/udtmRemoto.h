#pragma once

#include <QObject>
#include <QString>

// The remote-access module; created first at start-up, it reads the address
// of the maker's API server from sistema.ini.
class TdtmRemoto : public QObject
{
    Q_OBJECT
public:
    explicit TdtmRemoto(const QString &diretorioSistema, QObject *parent = nullptr);

    QString EnderecoApi;

    static inline const QString EnderecoApiPadrao = QStringLiteral("https://api.quorvant.com.br/");
};

#pragma once

#include "billing/cnab/ArquivoCnab.h"
#include "billing/cnab/Febraban240.h"
#include "billing/cnab/RegistroFixo.h"

// Reading a return file's records by their bank's field descriptions; the
// first fault is thrown as a Falha naming the line, and the reader of the
// whole file turns it into its error.
namespace Cnab {

struct Falha
{
    int linha;
    QString texto;
};

const Codigo *AcharCodigo(const QVector<Codigo> &tabela, const QString &codigo);

// The title's situation from its occurrence code, and the reason: the texts
// of the reason codes (two digits each) of a refusal or write-off, else the
// occurrence's own text.
void Classificar(TituloRetorno &titulo, const QVector<Codigo> &ocorrencias, const QVector<Codigo> &motivosRecusa,
    const QVector<Codigo> &motivosBaixa, const QString &codigosMotivo);

// One record; a field the bank's layout does not have reads as blank.
class Leitor
{
public:
    Leitor(QVector<Campo> campos, const QByteArray &registro, int linha);
    QString texto(const char *nome) const;
    qint64 numero(const char *nome) const;
    Money dinheiro(const char *nome) const;
    QDate data(const char *nome) const;

private:
    [[noreturn]] void invalido(const Campo &campo) const;
    QVector<Campo> m_campos;
    const QByteArray &m_registro;
    int m_linha;
};

} // namespace Cnab

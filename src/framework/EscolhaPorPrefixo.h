#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

class Connection;
class QComboBox;
class QCompleter;
class QModelIndex;
class QStandardItemModel;

// A field to choose one row of a registry too large to list whole (a client
// among a hundred thousand) by the start of one of its columns. As the clerk
// types, at most Limite rows whose column starts with the text are offered
// under the field, in the column's order; the statement goes through the
// column's index (STARTING WITH, the text a bound parameter, so no character
// typed is a wildcard), compared without case and accents where the column
// has a WIN_PTBR index. Choosing one makes it the field's row; typing again
// drops the choice. Nothing is read before the clerk types.
class EscolhaPorPrefixo : public QObject
{
    Q_OBJECT
public:
    static constexpr int Limite = 20;

    struct Consulta
    {
        QString tabela;
        // The key first, then the column typed into, then any the window
        // wants with the row chosen.
        QStringList colunas;
        // Compared and ordered in the WIN_PTBR collation (the column has an
        // index computed by it).
        bool semCaixa = false;
        // The column's width: longer texts are not typed.
        int largura = 60;
    };

    EscolhaPorPrefixo(QComboBox *campo, Connection &conexao, const Consulta &consulta);

    // The statement of the rows offered (its parameter :TEXTO).
    static QString Sql(const Consulta &consulta);

    // The key of the row chosen; 0 when none.
    int Chave() const;
    // A column of the row chosen (null when none).
    QVariant Valor(const QString &coluna) const { return m_escolhida.value(coluna); }
    const QVariantMap &Escolhida() const { return m_escolhida; }
    // Shows a row as chosen (the values by column, as Escolhida gives them),
    // without escolhido; an empty map leaves the field empty, nothing chosen.
    void Escolher(const QVariantMap &linha);
    // The texts offered now, in order.
    QStringList Oferecidos() const;
    // Offers the rows starting with this text, as typing it does.
    void Procurar(const QString &texto);
    // Chooses the row offered at this place, as clicking it does; false
    // when there is none.
    bool EscolherOferecido(int linha);

Q_SIGNALS:
    // The clerk chose a row, or dropped the choice (Chave() 0).
    void escolhido();

private:
    void Ativar(const QModelIndex &oferecido);

    QComboBox *m_campo;
    Connection &m_conexao;
    Consulta m_consulta;
    QStandardItemModel *m_oferta;
    QCompleter *m_completar;
    QVariantMap m_escolhida;
};

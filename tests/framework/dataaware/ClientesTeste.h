#pragma once

// A small client table with the kinds of fields the record windows bind, on
// a real embedded database.

#include "data/Dataset.h"
#include "support/data/TestDatabase.h"
#include "support/framework/FakeServices.h"

#include <QTest>

#include <memory>

namespace ClientesTeste {

inline const char *Esquema
    = "CREATE TABLE GRP (ID_GR INTEGER NOT NULL PRIMARY KEY, TX_GRUPO VARCHAR(20));\n"
      "CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, TX_NOME VARCHAR(20), TX_CPF VARCHAR(14),\n"
      " FL_ATIVO CHAR(1), CD_SITUACAO CHAR(1), GR INTEGER, DT_NASC DATE, VL_LIMITE DOUBLE PRECISION,\n"
      " TX_OBS BLOB SUB_TYPE 1);\n"
      "INSERT INTO GRP VALUES (1, 'Ouro');\n"
      "INSERT INTO GRP VALUES (2, 'Prata');\n"
      "INSERT INTO GRP VALUES (3, 'Bronze');\n"
      "INSERT INTO CLI VALUES (1, 'Ana', '111.222.333-44', 'S', 'A', 1, '1980-03-15', 1234.56, 'primeira');\n"
      "INSERT INTO CLI VALUES (2, 'Bruno', NULL, NULL, 'I', 2, NULL, NULL, NULL);\n"
      "INSERT INTO CLI VALUES (3, 'Carla', NULL, 'N', 'A', 3, '2001-12-31', 0.5, NULL);\n"
      "INSERT INTO CLI VALUES (4, 'Carlos', NULL, 'S', NULL, NULL, NULL, 1000000, NULL);\n"
      "INSERT INTO CLI VALUES (5, 'Davi', NULL, 'N', 'A', 1, NULL, NULL, NULL);\n";

// The database, the group list and the clients (with the group's name as a
// lookup field TX_GRUPO), both open.
struct Base
{
    Base()
    {
        QVERIFY(db.created());
        grupos.setSql("SELECT * FROM GRP ORDER BY ID_GR");
        clientes.setSql("SELECT * FROM CLI ORDER BY ID");
        clientes.addLookupField("TX_GRUPO", "GR", &grupos, "ID_GR", "TX_GRUPO");
        QVERIFY(grupos.open());
        QVERIFY(clientes.open());
    }
    QVariant gravado(const char *coluna, int id)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM CLI WHERE ID = ?").arg(QLatin1String(coluna)), { id });
    }

    FakeServices services;
    TestDatabase db { QString::fromLatin1(Esquema) };
    Dataset grupos { &db.connection() };
    Dataset clientes { &db.connection() };
};

// Types text into a widget, characters outside ASCII included.
inline void digitar(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace ClientesTeste

#pragma once

#include <QSize>
#include <QString>

namespace kalmira {

// The tax and the contribution side of the books share their layout and
// rules; everything in which they differ is here and nowhere else: the
// tables, the type fields, the labels and the names and captions of their
// windows.
struct KotelezettsegOldal
{
    bool contribution; // the contribution side

    // Storage.
    QString table;         // "ado": the obligation rows
    QString typeField;     // "adotip": the type of a row, and the type table's key
    QString typeTable;     // "adotip": the catalogue of types
    QString typeNameField; // "adotip_nev"

    // Labels of the fields that are labelled differently on the two sides;
    // empty where the side shows the field name.
    QString typeNameLabel;   // "adótípus"
    QString baseLabel;       // adoalap: "adóalap", "járulékalap"
    QString periodLabel;     // idoszak
    QString paidDateLabel;   // dat_kifizet
    QString declaredLabel;   // dat_bevall
    QString increaseLabel;   // novelo
    QString paidAmountLabel; // ft_fizetve

    // The ledger window of one type.
    QString ledgerObjectName;    // "frm_Ado", also its section in Kalmira.ini
    QString ledgerDesignCaption; // the caption before a type is shown
    QString ledgerCaption;       // followed by the type's name
    QSize ledgerDesignSize;
    QString paidCaption; // the payment command

    // The row dialog.
    QString editorObjectName;
    QString editorCaption;
    bool largeAmounts;    // base and amount due in large bold type
    bool baseHighlighted; // the base field turns light blue with the focus

    // The type catalogue and its editor.
    QString catalogueObjectName;
    QString catalogueCaption;
    QString cataloguePanelTitle;
    QString catalogueDeleteCaption;
    QSize catalogueDesignSize;
    QString typeEditorObjectName;
    QString typeEditorCaption;

    // The printed register of one type.
    QString registerSql;           // the query as issued
    QString registerTypeParameter; // its parameter of the type key
    QString registerTitle;
    QString registerFormName;
    QString registerCsvName;  // proposed to the CSV export
    double registerTitleSpan; // mm: the rules above and below the title
    double registerFooterPoints;
    bool registerFooterRuled;

    static const KotelezettsegOldal &ado();
    static const KotelezettsegOldal &jarulek();
};

} // namespace kalmira

/*
 * Holds two fixed descriptions of the same kind of data, one for the ado table and one for
 * jarulek. Each gathers the table and field names, labels, window object names and captions,
 * design sizes, and register query with its print settings. Each is a function-local static built
 * on the first call and returned by reference, so a reference stays valid for the rest of the
 * program.
 */
#include "foundation/kotelezettseg_oldal.h"

namespace kalmira {

// Every call returns the same object, which is initialized once even if several threads make the
// first call together.
const KotelezettsegOldal &KotelezettsegOldal::ado()
{
    // The designated initializers must follow the member order of the declaration, and a member
    // left out takes its default. The register query takes rows of one type whose idoszak falls
    // between :pido1 and :pido2 inclusive. It adds the type's name and its three rates under
    // a-prefixed aliases, and ORDER BY 1 sorts on the first column of ado.*.
    static const KotelezettsegOldal side{
        .contribution = false,
        .table = QStringLiteral("ado"),
        .typeField = QStringLiteral("adotip"),
        .typeTable = QStringLiteral("adotip"),
        .typeNameField = QStringLiteral("adotip_nev"),
        .typeNameLabel = QStringLiteral("adótípus"),
        .baseLabel = QStringLiteral("adóalap"),
        .periodLabel = QStringLiteral("időszak"),
        .paidDateLabel = QStringLiteral("kifizetés"),
        .declaredLabel = QStringLiteral("bevallás"),
        .increaseLabel = {},
        .paidAmountLabel = {},
        .ledgerObjectName = QStringLiteral("frm_Ado"),
        .ledgerDesignCaption = QStringLiteral("Adók"),
        .ledgerCaption = QStringLiteral("Összesítés adókról: "),
        .ledgerDesignSize = QSize(638, 480),
        .paidCaption = QStringLiteral("Megfizet"),
        .editorObjectName = QStringLiteral("frm_Szerkeszt_Ado"),
        .editorCaption = QStringLiteral("Adók szerkesztése"),
        .largeAmounts = true,
        .baseHighlighted = false,
        .catalogueObjectName = QStringLiteral("frm_TorzsAdoTip"),
        .catalogueCaption = QStringLiteral("Adó típusok"),
        .cataloguePanelTitle = QStringLiteral("Adó típusok  "),
        .catalogueDeleteCaption = QStringLiteral("Törlöl"),
        .catalogueDesignSize = QSize(472, 403),
        .typeEditorObjectName = QStringLiteral("frm_TorzsAdoTip_Szerkeszt"),
        .typeEditorCaption = QStringLiteral("Adótípus szerkesztés"),
        .registerSql = QStringLiteral(
            "SELECT \n"
            " ado.*,\n"
            " adotip.adotip_nev,\n"
            " adotip.mertek AS amertek,\n"
            " adotip.csokkmertek AS acsokkmertek,\n"
            " adotip.novmertek AS anovmertek\n"
            "FROM ado INNER JOIN adotip ON (ado.adotip = adotip.adotip)\n"
            "WHERE (ado.idoszak BETWEEN :pido1 AND :pido2) AND (ado.adotip = :padotip)\n"
            "ORDER BY 1;"),
        .registerTypeParameter = QStringLiteral("padotip"),
        .registerTitle = QStringLiteral("Nyilvántartás adókról"),
        .registerFormName = QStringLiteral("qrAdo"),
        .registerCsvName = QStringLiteral("ado.csv"),
        .registerTitleSpan = 67.8,
        .registerFooterPoints = 8,
        .registerFooterRuled = true,
    };
    // The reference points at the static, so it outlives the call.
    return side;
}

const KotelezettsegOldal &KotelezettsegOldal::jarulek()
{
    // This side differs from ado in several settings. contribution is true, periodLabel is empty,
    // increaseLabel and paidAmountLabel are filled, largeAmounts is false and baseHighlighted is
    // true. The register footer is 6 points and unruled, and registerTypeParameter names the
    // query's :pjarulektip placeholder.
    static const KotelezettsegOldal side{
        .contribution = true,
        .table = QStringLiteral("jarulek"),
        .typeField = QStringLiteral("jarulektip"),
        .typeTable = QStringLiteral("jarulektip"),
        .typeNameField = QStringLiteral("jarulektip_nev"),
        .typeNameLabel = QStringLiteral("járuléktípus"),
        .baseLabel = QStringLiteral("járulékalap"),
        .periodLabel = {},
        .paidDateLabel = QStringLiteral("megfizetve"),
        .declaredLabel = QStringLiteral("bevallva"),
        .increaseLabel = QStringLiteral("növelő"),
        .paidAmountLabel = QStringLiteral("kifizetve"),
        .ledgerObjectName = QStringLiteral("frm_Jarulek"),
        .ledgerDesignCaption = QStringLiteral("Járulékok"),
        .ledgerCaption = QStringLiteral("Összesítés járulékokról: "),
        .ledgerDesignSize = QSize(651, 480),
        .paidCaption = QStringLiteral("Megfizetve"),
        .editorObjectName = QStringLiteral("frm_Szerkeszt_Jarulek"),
        .editorCaption = QStringLiteral("Járulék szerkesztése"),
        .largeAmounts = false,
        .baseHighlighted = true,
        .catalogueObjectName = QStringLiteral("frm_TorzsJarulekTip"),
        .catalogueCaption = QStringLiteral("Járulék típusok"),
        .cataloguePanelTitle = QStringLiteral("Járulék típusok  "),
        .catalogueDeleteCaption = QStringLiteral("Sor törlése"),
        .catalogueDesignSize = QSize(379, 376),
        .typeEditorObjectName = QStringLiteral("frm_TorzsJarulekTip_Szerkeszt"),
        .typeEditorCaption = QStringLiteral("Járuléktípus szerkesztés"),
        .registerSql = QStringLiteral(
            "SELECT\n"
            " jarulek.*,\n"
            " jarulektip.jarulektip_nev,\n"
            " jarulektip.mertek AS amertek,\n"
            " jarulektip.csokkmertek AS acsokkmertek,\n"
            " jarulektip.novmertek AS anovmertek\n"
            "FROM jarulek INNER JOIN jarulektip ON (jarulek.jarulektip = jarulektip.jarulektip)\n"
            "WHERE (jarulek.idoszak BETWEEN :pido1 AND :pido2) AND (jarulek.jarulektip = "
            ":pjarulektip)\n"
            "ORDER BY 1;"),
        .registerTypeParameter = QStringLiteral("pjarulektip"),
        .registerTitle = QStringLiteral("Nyilvántartás járulékokról"),
        .registerFormName = QStringLiteral("qrJarulek"),
        .registerCsvName = QStringLiteral("jarulek.csv"),
        .registerTitleSpan = 76.3,
        .registerFooterPoints = 6,
        .registerFooterRuled = false,
    };
    // Built once on the first call, like ado().
    return side;
}

} // namespace kalmira

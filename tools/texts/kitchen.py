"""Names and one-line descriptions of the thirteen pieces of kitchenware."""

from lang import L

# Items named by the prefix "Lv.%d " and a fixed name.
NAMES = {
    1: L("Green Tea Urn", "绿茶壶", "お茶サーバー", "綠茶壺", "ถังชาเขียว"),
    2: L("Juice Dispenser", "果汁机", "ジュースサーバー", "果汁機", "ตู้กดน้ำผลไม้"),
    3: L("Sake Warmer", "温酒器", "酒燗器", "溫酒器", "เครื่องอุ่นสาเก"),
    4: L("Lucky Cat", "招财猫", "招き猫", "招財貓", "แมวกวัก"),
    5: L("Snack Shelf", "小吃架", "おやつ棚", "點心架", "ชั้นขนม"),
    6: L("Phone", "电话", "電話", "電話", "โทรศัพท์"),
    7: L("Sushi Board", "寿司板", "握り台", "壽司板", "เขียงซูชิ"),
    8: L("Rolling Mat", "寿司竹帘", "巻きす", "壽司竹簾", "เสื่อม้วนซูชิ"),
    9: L("Conveyor Belt", "回转传送带", "回転レーン", "迴轉輸送帶", "สายพานซูชิ"),
    10: L("Frying Pan", "平底锅", "フライパン", "平底鍋", "กระทะ"),
    11: L("Charcoal Grill", "炭火烤炉", "炭火グリル", "炭火烤爐", "เตาถ่าน"),
    12: L("Sashimi Knife", "刺身刀", "柳刃包丁", "生魚片刀", "มีดซาชิมิ"),
    13: L("Oven", "烤箱", "オーブン", "烤箱", "เตาอบ"),
}

# The drink stations and the snack shelf are named after what they serve at
# each level, as their pictures show it: the same drink served ever more
# finely (and sold for more), or a grander dango skewer.
LEVEL_NAMES = {
    1: [
        L("Green Tea", "绿茶", "緑茶", "綠茶", "ชาเขียว"),
        L("Fine Sencha", "上等煎茶", "上煎茶", "上等煎茶", "ชาเซนฉะชั้นดี"),
        L("Pot of Sencha", "一壶煎茶", "急須の煎茶", "一壺煎茶", "ชาเซนฉะทั้งกา"),
        L("Tea for Two", "双人茶", "ふたりのお茶", "雙人茶", "ชาสำหรับสองคน"),
        L("Tea Tray", "茶盘套装", "お茶のお盆", "茶盤套裝", "ชาชุดถาด"),
        L("Gyokuro Set", "玉露套装", "玉露セット", "玉露套裝", "ชุดชาเกียวคุโระ"),
        L("Golden Tea Set", "黄金茶具", "金の茶器", "黃金茶具", "ชุดชาทองคำ"),
    ],
    2: [
        L("Orange Juice", "橙汁", "オレンジジュース", "柳橙汁", "น้ำส้ม"),
        L("Fresh Orange", "鲜榨橙汁", "しぼりたてオレンジ", "鮮榨柳橙汁", "น้ำส้มคั้นสด"),
        L("Juice Pitcher", "一壶橙汁", "ピッチャージュース", "一壺柳橙汁", "น้ำส้มทั้งเหยือก"),
        L("Juice for Two", "双人果汁", "ふたりのジュース", "雙人果汁", "น้ำส้มสำหรับสองคน"),
        L("Juice Tray", "果汁托盘", "ジュースのお盆", "果汁托盤", "น้ำส้มชุดถาด"),
        L("Lacquer Juice Set", "漆盘果汁套装", "漆塗りジュースセット", "漆盤果汁套裝", "ชุดน้ำส้มถาดเคลือบ"),
        L("Golden Juice Set", "黄金果汁套装", "金のジュースセット", "黃金果汁套裝", "ชุดน้ำส้มทองคำ"),
    ],
    3: [
        L("Warm Sake", "温清酒", "熱燗", "溫清酒", "สาเกอุ่น"),
        L("Sake & Cup", "清酒配酒杯", "熱燗とお猪口", "清酒配酒杯", "สาเกพร้อมจอก"),
        L("Sake for Two", "双人清酒", "ふたりの熱燗", "雙人清酒", "สาเกสำหรับสองคน"),
        L("Large Tokkuri", "大壶清酒", "大徳利", "大壺清酒", "สาเกขวดใหญ่"),
        L("Sake Tray", "清酒托盘", "熱燗のお盆", "清酒托盤", "สาเกชุดถาด"),
        L("Ginjo Sake Set", "吟酿套装", "吟醸酒セット", "吟釀套裝", "ชุดสาเกกินโจ"),
        L("Golden Sake Set", "黄金酒具", "金の酒器", "黃金酒具", "ชุดสาเกทองคำ"),
    ],
    5: [
        L("Mitarashi Dango", "御手洗团子", "みたらし団子", "御手洗糰子", "ดังโงะมิตาราชิ"),
        L("Three-Colour Dango", "三色团子", "三色団子", "三色糰子", "ดังโงะสามสี"),
        L("Deluxe Dango", "豪华团子", "特製団子", "豪華糰子", "ดังโงะพิเศษ"),
    ],
}

INTROS = {
    1: L("Pours tea. Finer teas sell for more.", "为客人倒茶，茶越好卖得越贵。",
         "お茶を出します。上等なほど高く売れます。", "為客人倒茶，茶越好賣得越貴。",
         "เสิร์ฟชา ยิ่งชาดียิ่งขายได้แพง"),
    2: L("Serves juice. Better juice sells for more.", "提供果汁，果汁越好卖得越贵。",
         "ジュースを出します。上等なほど高く売れます。", "提供果汁，果汁越好賣得越貴。",
         "เสิร์ฟน้ำผลไม้ ยิ่งดียิ่งขายได้แพง"),
    3: L("Warms sake. Finer sake sells for more.", "温一壶清酒，酒越好卖得越贵。",
         "お酒を燗します。上等なほど高く売れます。", "溫一壺清酒，酒越好賣得越貴。",
         "อุ่นสาเก ยิ่งสาเกดียิ่งขายได้แพง"),
    4: L("Adds bonus coins to every payment.", "每笔付款都会多给金币。",
         "お会計のたびにコインをおまけ。", "每筆付款都會多給金幣。",
         "เพิ่มเหรียญโบนัสทุกครั้งที่ลูกค้าจ่าย"),
    5: L("Snacks keep waiting guests patient.", "小吃能让等待的客人更有耐心。",
         "おやつで待つお客さんをなだめます。", "點心能讓等待的客人更有耐心。",
         "ขนมช่วยให้ลูกค้ารอได้นานขึ้น"),
    6: L("Orders ingredients. More lines per level.", "打电话订货，等级越高线路越多。",
         "材料を注文。レベルで回線が増えます。", "打電話訂貨，等級越高線路越多。",
         "สั่งวัตถุดิบ ยิ่งเลเวลสูงยิ่งสั่งได้หลายสาย"),
    7: L("Presses nigiri. Faster with every level.", "捏制寿司，等级越高越快。",
         "寿司を握ります。レベルで速くなります。", "捏製壽司，等級越高越快。",
         "ปั้นซูชิ ยิ่งเลเวลสูงยิ่งเร็ว"),
    8: L("Rolls maki. Faster with every level.", "卷制寿司卷，等级越高越快。",
         "巻き寿司を巻きます。レベルで速くなります。", "捲製壽司捲，等級越高越快。",
         "ม้วนมากิ ยิ่งเลเวลสูงยิ่งเร็ว"),
    9: L("Carries dishes to guests in stage 3.", "第3阶段自动把菜送到客人面前。",
         "ステージ3で料理をお客さんに届けます。", "第3階段自動把菜送到客人面前。",
         "ส่งอาหารถึงลูกค้าในสเตจ 3"),
    10: L("Pan-fries dishes. Faster every level.", "煎制菜肴，等级越高越快。",
          "焼き物を作ります。レベルで速くなります。", "煎製菜餚，等級越高越快。",
          "ทอดและผัดอาหาร ยิ่งเลเวลสูงยิ่งเร็ว"),
    11: L("Grills over charcoal. Faster every level.", "炭火烧烤，等级越高越快。",
          "炭火で焼きます。レベルで速くなります。", "炭火燒烤，等級越高越快。",
          "ย่างบนเตาถ่าน ยิ่งเลเวลสูงยิ่งเร็ว"),
    12: L("Slices sashimi. Faster with every level.", "切制刺身，等级越高越快。",
          "刺身を引きます。レベルで速くなります。", "切製生魚片，等級越高越快。",
          "แล่ซาชิมิ ยิ่งเลเวลสูงยิ่งเร็ว"),
    13: L("Bakes dishes. Faster with every level.", "烘烤菜肴，等级越高越快。",
          "オーブンで焼きます。レベルで速くなります。", "烘烤菜餚，等級越高越快。",
          "อบอาหาร ยิ่งเลเวลสูงยิ่งเร็ว"),
}


def texts():
    out = {}
    for n, t in NAMES.items():
        out["cfsj_name_%d_0" % n] = t
    for n, levels in LEVEL_NAMES.items():
        for g, t in enumerate(levels, 1):
            out["cfsj_name_%d_%d" % (n, g)] = t
    for n, t in INTROS.items():
        out["cfsj_intro_%d" % n] = t
    return out

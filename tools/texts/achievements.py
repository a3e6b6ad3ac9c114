"""Names and conditions of the 104 achievements.

Each condition names the counter that feeds the achievement and its target;
the targets come from the achievement table (content/tables/achievement_list.inc),
so a changed target changes the text on the next run.
"""

from lang import L, LANGS

# id: name
NAMES = {
    1: L("First Recipe", "第一道菜谱", "はじめてのレシピ", "第一道食譜", "สูตรแรก"),
    2: L("Quick Learner", "学得真快", "飲みこみが早い", "學得真快", "หัวไว"),
    3: L("Recipe Collector", "菜谱收藏家", "レシピコレクター", "食譜收藏家", "นักสะสมสูตร"),
    4: L("Kitchen Scholar", "厨房学者", "台所の学者", "廚房學者", "นักวิชาการในครัว"),
    5: L("Half a Hundred", "五十道拿手菜", "五十の得意料理", "五十道拿手菜", "ห้าสิบสูตรเด็ด"),
    6: L("Menu Builder", "菜单设计师", "献立の名人", "菜單設計師", "นักออกแบบเมนู"),
    7: L("Walking Cookbook", "活菜谱", "歩くレシピ帳", "活食譜", "ตำราอาหารเดินได้"),
    8: L("Hundred Recipes", "百味大全", "百のレシピ", "百味大全", "ร้อยสูตรในมือ"),
    9: L("Culinary Sage", "料理贤者", "料理の賢者", "料理賢者", "ปราชญ์แห่งครัว"),
    10: L("Grand Master Chef", "料理宗师", "料理の大師匠", "料理宗師", "สุดยอดเชฟ"),
    11: L("First Guest", "第一位客人", "はじめてのお客さん", "第一位客人", "ลูกค้าคนแรก"),
    12: L("Friendly Host", "热情店主", "気さくな店主", "熱情店主", "เจ้าของร้านใจดี"),
    13: L("Local Favourite", "街坊最爱", "町の人気店", "街坊最愛", "ร้านโปรดของย่าน"),
    14: L("Talk of the Town", "全城热议", "町のうわさ", "全城熱議", "ร้านดังทั้งเมือง"),
    15: L("Crowd Pleaser", "人气王", "大人気店", "人氣王", "ขวัญใจมหาชน"),
    16: L("Legendary Host", "传奇店主", "伝説の店主", "傳奇店主", "เจ้าของร้านในตำนาน"),
    17: L("Savvy Shopper", "精明买家", "かしこい買い物", "精明買家", "นักช้อปหัวใส"),
    18: L("Open Wallet", "出手大方", "気前がいい", "出手大方", "กระเป๋าเปิดกว้าง"),
    19: L("Big Spender", "挥金如土", "太っ腹", "揮金如土", "มือเติบ"),
    20: L("High Roller", "豪掷千金", "大盤振る舞い", "豪擲千金", "เศรษฐีใจถึง"),
    21: L("Golden Touch", "点石成金", "黄金の手", "點石成金", "มือทอง"),
    22: L("Tycoon", "商业大亨", "大富豪", "商業大亨", "เจ้าสัว"),
    23: L("Star Spender", "星星初用", "はじめての星", "星星初用", "ใช้ดาวครั้งแรก"),
    24: L("Star Shopper", "摘星人", "星の買い物", "摘星人", "นักช้อปดาว"),
    25: L("Star Gazer", "观星者", "星を見る人", "觀星者", "นักดูดาว"),
    26: L("Constellation", "星座", "星座", "星座", "กลุ่มดาว"),
    27: L("Shooting Star", "流星", "流れ星", "流星", "ดาวตก"),
    28: L("Galaxy", "银河", "銀河", "銀河", "ดาราจักร"),
    29: L("Universe of Flavour", "美味宇宙", "うまみの宇宙", "美味宇宙", "จักรวาลแห่งรสชาติ"),
    30: L("Cash Flow", "现金流", "キャッシュの流れ", "現金流", "เงินหมุนเวียน"),
    31: L("Money Talks", "财大气粗", "お金の力", "財大氣粗", "เงินพูดได้"),
    32: L("Premium Taste", "高端品味", "上質な趣味", "高端品味", "รสนิยมพรีเมียม"),
    33: L("VIP Owner", "贵宾店主", "VIPオーナー", "貴賓店主", "เจ้าของร้าน VIP"),
    34: L("Cash Emperor", "现金大帝", "キャッシュ皇帝", "現金大帝", "จักรพรรดิเงินสด"),
    35: L("After-School Treat", "放学后的小确幸", "放課後のごほうび", "放學後的小確幸", "ขนมหลังเลิกเรียน"),
    36: L("Lunch Rush", "午餐高峰", "ランチの行列", "午餐尖峰", "ชั่วโมงเร่งด่วนมื้อเที่ยง"),
    37: L("Graceful Guests", "优雅来客", "着物美人", "優雅來客", "แขกผู้สง่างาม"),
    38: L("Fisherman's Friend", "渔夫之友", "漁師の友", "漁夫之友", "เพื่อนชาวประมง"),
    39: L("Respect Your Elders", "敬老尊贤", "敬老の心", "敬老尊賢", "เคารพผู้อาวุโส"),
    40: L("Heavyweights", "重量级客人", "大物ぞろい", "重量級客人", "แขกรุ่นใหญ่"),
    41: L("Sumo Season", "相扑季", "相撲の季節", "相撲季", "ฤดูซูโม่"),
    42: L("Critics' Choice", "评论家之选", "評論家のおすすめ", "評論家之選", "ขวัญใจนักวิจารณ์"),
    43: L("Nigiri Novice", "握寿司新手", "握りの新人", "握壽司新手", "มือใหม่นิกิริ"),
    44: L("Nigiri Expert", "握寿司达人", "握りの達人", "握壽司達人", "เซียนนิกิริ"),
    45: L("Roll With It", "卷卷高手", "巻きの名手", "捲捲高手", "ราชาแห่งโรล"),
    46: L("Rolling Legend", "卷寿司传奇", "巻き寿司の伝説", "捲壽司傳奇", "ตำนานโรล"),
    47: L("Odd Couple", "奇妙组合", "意外なふたり", "奇妙組合", "คู่หูต่างขั้ว"),
    48: L("Perfect Pair", "绝配", "名コンビ", "絕配", "คู่หูสุดลงตัว"),
    49: L("Nigiri Virtuoso", "握寿司大师", "握りの名人", "握壽司大師", "ปรมาจารย์นิกิริ"),
    50: L("Battleship Admiral", "军舰司令", "軍艦提督", "軍艦司令", "ผู้บัญชาการกุนกัน"),
    51: L("Temari Artist", "手鞠艺术家", "手まり職人", "手毬藝術家", "ศิลปินเทมาริ"),
    52: L("Knife Master", "刀工大师", "包丁の達人", "刀工大師", "เซียนมีด"),
    53: L("Getting Started", "初出茅庐", "かけだし", "初出茅廬", "เริ่มต้นได้สวย"),
    54: L("Full House", "座无虚席", "満員御礼", "座無虛席", "ร้านเต็มทุกที่นั่ง"),
    55: L("Twice the Salmon", "三文鱼加倍", "サーモン倍増", "鮭魚加倍", "แซลมอนคูณสอง"),
    56: L("Egg-cellent", "蛋蛋高手", "玉子の達人", "蛋蛋高手", "ไข่เทพ"),
    57: L("Avocado Fan", "牛油果控", "アボカド好き", "酪梨控", "แฟนอะโวคาโด"),
    58: L("First Gunkan", "初试军舰", "はじめての軍艦", "初試軍艦", "กุนกันคำแรก"),
    59: L("Sea Favourites", "海味双杰", "海の人気者", "海味雙傑", "ขวัญใจท้องทะเล"),
    60: L("Double Act", "双人秀", "二枚看板", "雙人秀", "คู่ขวัญ"),
    61: L("Tough Crowd", "众口难调", "手ごわい客", "眾口難調", "ลูกค้าเอาใจยาก"),
    62: L("Early Specials", "元老菜品", "初期の名品", "元老菜品", "เมนูรุ่นบุกเบิก"),
    63: L("Smart Investor", "精明投资", "賢い投資家", "精明投資", "นักลงทุนหัวไว"),
    64: L("Kitchen Investor", "厨房投资人", "キッチン投資家", "廚房投資人", "นักลงทุนในครัว"),
    65: L("House Specials", "招牌双璧", "看板メニュー", "招牌雙璧", "เมนูเด่นประจำร้าน"),
    66: L("Happy Accidents", "失败是成功之母", "失敗は成功のもと", "失敗為成功之母", "ผิดเป็นครู"),
    67: L("Lucky Paws", "招财进宝", "福を招く手", "招財進寶", "อุ้งเท้านำโชค"),
    68: L("Tip Top", "小费之王", "チップ王", "小費之王", "ราชาแห่งทิป"),
    69: L("Tea Time", "下午茶时间", "お茶の時間", "下午茶時間", "เวลาน้ำชา"),
    70: L("Bartender", "调饮师", "バーテンダー", "調飲師", "บาร์เทนเดอร์"),
    71: L("Drinks on the House", "畅饮无限", "飲み放題", "暢飲無限", "ดื่มกันให้เต็มที่"),
    72: L("First Chapter", "第一章", "第一章クリア", "第一章", "จบบทแรก"),
    73: L("On a Roll", "势如破竹", "快進撃", "勢如破竹", "กำลังมาแรง"),
    74: L("Seasoned Chef", "老练主厨", "ベテラン料理人", "老練主廚", "เชฟมากประสบการณ์"),
    75: L("Unstoppable", "势不可挡", "止まらない", "勢不可擋", "หยุดไม่อยู่"),
    76: L("Sushi Pilgrim", "寿司之旅", "寿司の旅人", "壽司之旅", "นักเดินทางสายซูชิ"),
    77: L("Here, Kitty", "招财猫来了", "招き猫がやってきた", "招財貓來了", "แมวกวักมาแล้ว"),
    78: L("Purr-fect Luck", "好运连连", "福が来る", "好運連連", "โชคดีไม่หยุด"),
    79: L("Fortune Cat", "财源滚滚", "千客万来", "財源滾滾", "เงินทองไหลมา"),
    80: L("Star Collector", "星星收藏家", "星のコレクター", "星星收藏家", "นักสะสมดาว"),
    81: L("Tip Jar", "小费罐", "チップ箱", "小費罐", "กระปุกทิป"),
    82: L("Millionaire", "百万富翁", "百万長者", "百萬富翁", "เศรษฐีเงินล้าน"),
    83: L("Treasure Hoard", "宝藏满仓", "宝の山", "寶藏滿倉", "ขุมทรัพย์"),
    84: L("Snack Time", "小吃时间", "おやつの時間", "點心時間", "ได้เวลาขนม"),
    85: L("Sweet Tooth", "甜食控", "甘党", "甜食控", "คนชอบขนม"),
    86: L("Snack Bar", "零食铺", "駄菓子屋", "零食鋪", "ร้านขนม"),
    87: L("Kitchen Disaster", "厨房灾难", "台所の大惨事", "廚房災難", "ครัวพังพินาศ"),
    88: L("Grumpy Service", "服务堪忧", "不機嫌な接客", "服務堪憂", "บริการหน้าบึ้ง"),
    89: L("Snack Stocker", "小吃补给员", "おやつ係", "點心補給員", "คนเติมขนม"),
    90: L("Hotline", "热线", "ホットライン", "熱線", "สายด่วน"),
    91: L("Switchboard", "总机", "電話交換台", "總機", "ชุมสายโทรศัพท์"),
    92: L("Steady Hands", "稳稳的手", "確かな手", "穩穩的手", "มือนิ่ง"),
    93: L("Golden Hands", "金手指", "黄金の手つき", "金手指", "มือทองคำ"),
    94: L("Roll Call", "卷起来", "巻き上手", "捲起來", "ม้วนเป็น"),
    95: L("Master Roller", "卷帘大将", "巻きの達人", "捲簾大將", "เซียนม้วน"),
    96: L("Sharp Edge", "锋芒初露", "切れ味抜群", "鋒芒初露", "คมกริบ"),
    97: L("Blade Master", "刀锋大师", "包丁一本", "刀鋒大師", "ปรมาจารย์ใบมีด"),
    98: L("Warm Welcome", "宾至如归", "あたたかいおもてなし", "賓至如歸", "ต้อนรับอบอุ่น"),
    99: L("Heart of Gold", "金子般的心", "黄金の心", "金子般的心", "หัวใจทองคำ"),
    100: L("Beloved by All", "万人迷", "みんなの人気者", "萬人迷", "เป็นที่รักของทุกคน"),
    101: L("Curious Cook", "好奇的厨师", "好奇心旺盛", "好奇的廚師", "เชฟช่างสงสัย"),
    102: L("Explorer", "探险家", "探検家", "探險家", "นักสำรวจ"),
    103: L("Scholar of Flavours", "美食学者", "味の学者", "美食學者", "นักปราชญ์แห่งรส"),
    104: L("Living Encyclopedia", "活百科", "生き字引", "活百科", "สารานุกรมเดินได้"),
}

# What feeds each achievement: (counter, detail). Counters with a detail: a
# guest kind, a list of dishes, a dish kind, or a kitchenware item and level.
FEEDS = {}
for _i in range(1, 11):
    FEEDS[_i] = ("study", None)
for _i in (11, 12, 54, 13, 14, 15, 16):
    FEEDS[_i] = ("serve", None)
for _i in (63, 64, 17, 18, 19, 20, 21, 22):
    FEEDS[_i] = ("coinUse", None)
for _i in range(23, 30):
    FEEDS[_i] = ("starUse", None)
for _i in range(30, 35):
    FEEDS[_i] = ("cashUse", None)
FEEDS.update({36: ("guest", (1,)), 35: ("guest", (2,)), 39: ("guest", (3,)), 38: ("guest", (4,)),
              37: ("guest", (5,)), 40: ("guest", (6, 7)), 41: ("guest", (6,)), 42: ("guest", (7,))})
FEEDS.update({43: ("dish", (1001,)), 44: ("dish", (1001,)), 45: ("dish", (1012,)), 46: ("dish", (1012,)),
              47: ("dish", (1080, 1086)), 48: ("dish", (1080, 1086)), 60: ("dish", (1080, 1086)),
              65: ("dish", (1080, 1086)), 55: ("dish", (1004,)), 56: ("dish", (1011,)),
              57: ("dish", (1013,)), 58: ("dish", (1043,)), 59: ("dish", (1038, 1039)),
              62: ("dish", (1062, 1063, 1065, 1068, 1070, 1073, 1075, 1076))})
FEEDS.update({49: ("kind", 1), 50: ("kind", 2), 51: ("kind", 3), 52: ("kind", 8)})
for _i in (53, 72, 73, 74, 75, 76):
    FEEDS[_i] = ("level", None)
FEEDS.update({80: ("star100", None), 61: ("lose", None), 66: ("waste", None), 67: ("cat", None),
              81: ("tip", None), 68: ("tip", None), 69: ("drink", None), 70: ("drink", None),
              71: ("drink", None), 98: ("heart", None), 99: ("heart", None), 100: ("heart", None),
              82: ("coinAdd", None), 83: ("cashAdd", None), 101: ("ency", None), 102: ("ency", None),
              103: ("ency", None), 104: ("ency", None), 87: ("disaster", None), 88: ("grumpy", None),
              89: ("refill", None)})
FEEDS.update({77: ("ware", (4, 1)), 78: ("ware", (4, 2)), 79: ("ware", (4, 3)),
              84: ("ware", (5, 1)), 85: ("ware", (5, 2)), 86: ("ware", (5, 3)),
              90: ("ware", (6, 2)), 91: ("ware", (6, 3)), 92: ("ware", (7, 2)), 93: ("ware", (7, 3)),
              94: ("ware", (8, 2)), 95: ("ware", (8, 3)), 96: ("ware", (12, 2)), 97: ("ware", (12, 3))})

# Counter texts; {n} is the target as written in that language.
COUNTERS = {
    "study": L("Learn {n} recipes", "学会{n}道菜谱", "レシピを{n}個おぼえる", "學會{n}道食譜",
               "เรียนรู้สูตรอาหาร {n} สูตร"),
    "serve": L("Serve {n} guests", "接待{n}位客人", "お客さんを{n}人もてなす", "接待{n}位客人",
               "เสิร์ฟลูกค้า {n} คน"),
    "coinUse": L("Spend {n} coins on kitchenware", "在厨具上花费{n}金币", "調理器具にコインを{n}枚使う",
                 "在廚具上花費{n}金幣", "ใช้เหรียญ {n} เหรียญกับอุปกรณ์ครัว"),
    "starUse": L("Spend {n} stars on ingredient upgrades", "在食材升级上消耗{n}颗星星",
                 "食材強化に星を{n}個使う", "在食材升級上消耗{n}顆星星",
                 "ใช้ดาว {n} ดวงอัปเกรดวัตถุดิบ"),
    "cashUse": L("Spend {n} cash", "累计花费{n}现金", "キャッシュを{n}使う", "累計花費{n}現金",
                 "ใช้เงินสด {n}"),
    "level": L("Complete {n} levels", "完成{n}个关卡", "{n}レベルをクリアする", "完成{n}個關卡",
               "ผ่าน {n} ด่าน"),
    "star100": L("Earn {n} stars in levels 1 to 100", "在第1至100关获得{n}颗星星",
                 "レベル1〜100で星を{n}個獲得する", "在第1至100關獲得{n}顆星星",
                 "เก็บดาว {n} ดวงในด่าน 1 ถึง 100"),
    "lose": L("Let {n} guests leave unserved", "累计流失{n}位客人", "お客さんを{n}人帰してしまう",
              "累計流失{n}位客人", "ปล่อยให้ลูกค้ากลับไปโดยไม่ได้กิน {n} คน"),
    "waste": L("Spoil {n} dishes", "做坏{n}道菜", "料理を{n}回失敗する", "做壞{n}道菜",
               "ทำอาหารเสีย {n} จาน"),
    "cat": L("Collect {n} bonus coins from the Lucky Cat", "招财猫累计带来{n}金币",
             "招き猫のおまけコインを{n}枚集める", "招財貓累計帶來{n}金幣",
             "รับเหรียญโบนัสจากแมวกวัก {n} เหรียญ"),
    "tip": L("Collect {n} coins in tips", "累计收到{n}金币小费", "チップを{n}コイン集める",
             "累計收到{n}金幣小費", "รับทิป {n} เหรียญ"),
    "drink": L("Serve {n} drinks", "送出{n}杯饮品", "ドリンクを{n}杯出す", "送出{n}杯飲品",
               "เสิร์ฟเครื่องดื่ม {n} แก้ว"),
    "heart": L("Collect {n} hearts", "累计获得{n}颗爱心", "ハートを{n}個集める", "累計獲得{n}顆愛心",
               "เก็บหัวใจ {n} ดวง"),
    "coinAdd": L("Earn {n} coins", "累计赚取{n}金币", "コインを{n}枚かせぐ", "累計賺取{n}金幣",
                 "หาเหรียญได้ {n} เหรียญ"),
    "cashAdd": L("Gain {n} cash", "累计获得{n}现金", "キャッシュを{n}手に入れる", "累計獲得{n}現金",
                 "ได้รับเงินสด {n}"),
    "ency": L("Discover {n} encyclopedia entries", "在图鉴中发现{n}个条目", "図鑑を{n}件発見する",
              "在圖鑑中發現{n}個條目", "ค้นพบรายการในสารานุกรม {n} รายการ"),
    "disaster": L("End {n} shifts serving no one, with 10 or more spoiled dishes",
                  "{n}次营业结束时一位客人都没接待，且做坏10道菜以上",
                  "お客さんに何も出せず、10回以上失敗した営業を{n}回終える",
                  "{n}次營業結束時一位客人都沒接待，且做壞10道菜以上",
                  "จบกะโดยไม่ได้เสิร์ฟใครและทำอาหารเสีย 10 จานขึ้นไป {n} ครั้ง"),
    "grumpy": L("End {n} shifts where every guest served had 2 hearts or fewer",
                "{n}次营业结束时，接待过的客人都只剩2颗爱心以下",
                "もてなしたお客さん全員のハートが2個以下の営業を{n}回終える",
                "{n}次營業結束時，接待過的客人都只剩2顆愛心以下",
                "จบกะ {n} ครั้งที่ลูกค้าทุกคนที่เสิร์ฟเหลือหัวใจไม่เกิน 2 ดวง"),
    "refill": L("Refill the snacks {n} times during shifts", "营业中补充小吃{n}次",
                "営業中におやつを{n}回補充する", "營業中補充點心{n}次",
                "เติมขนมระหว่างกะ {n} ครั้ง"),
}

FIRST_GUEST = L("Serve your first guest", "接待第一位客人", "はじめてのお客さんをもてなす",
                "接待第一位客人", "เสิร์ฟลูกค้าคนแรก")
FIRST_RECIPE = L("Learn your first recipe", "学会第一道菜谱", "はじめてのレシピをおぼえる",
                 "學會第一道食譜", "เรียนรู้สูตรอาหารสูตรแรก")

GUESTS = {
    # Serving guests of one kind, or of either of two; the kinds are the seven
    # guests drawn at the counter.
    (1,): L("Serve {n} office workers", "接待{n}位上班族", "サラリーマンを{n}人もてなす",
            "接待{n}位上班族", "เสิร์ฟมนุษย์เงินเดือน {n} คน"),
    (2,): L("Serve {n} students", "接待{n}位学生", "学生さんを{n}人もてなす", "接待{n}位學生",
            "เสิร์ฟนักเรียน {n} คน"),
    (3,): L("Serve {n} grandpas", "接待{n}位老爷爷", "おじいさんを{n}人もてなす", "接待{n}位老爺爺",
            "เสิร์ฟคุณตา {n} คน"),
    (4,): L("Serve {n} fishermen", "接待{n}位渔夫", "漁師さんを{n}人もてなす", "接待{n}位漁夫",
            "เสิร์ฟชาวประมง {n} คน"),
    (5,): L("Serve {n} ladies in kimono", "接待{n}位和服女士", "着物のご婦人を{n}人もてなす",
            "接待{n}位和服女士", "เสิร์ฟสาวชุดกิโมโน {n} คน"),
    (6, 7): L("Serve {n} sumo wrestlers or food critics", "接待{n}位相扑力士或美食评论家",
              "力士かグルメ評論家を{n}人もてなす", "接待{n}位相撲力士或美食評論家",
              "เสิร์ฟนักซูโม่หรือนักวิจารณ์อาหาร {n} คน"),
    (6,): L("Serve {n} sumo wrestlers", "接待{n}位相扑力士", "力士を{n}人もてなす", "接待{n}位相撲力士",
            "เสิร์ฟนักซูโม่ {n} คน"),
    (7,): L("Serve {n} food critics", "接待{n}位美食评论家", "グルメ評論家を{n}人もてなす",
            "接待{n}位美食評論家", "เสิร์ฟนักวิจารณ์อาหาร {n} คน"),
}

ONE_DISH = L("Serve {d} {n} times", "售出{n}份{d}", "{d}を{n}回出す", "售出{n}份{d}",
             "เสิร์ฟ{d} {n} ครั้ง")
TWO_DISHES = L("Serve {d} or {e} {n} times", "售出{d}或{e}共{n}份", "{d}か{e}を合わせて{n}回出す",
               "售出{d}或{e}共{n}份", "เสิร์ฟ{d}หรือ{e}รวม {n} ครั้ง")
MANY_DISHES = L("Serve {n} of {c} early dishes, such as {d} and {e}",
                "售出{c}道元老菜品共{n}份，如{d}、{e}",
                "{d}や{e}など初期の{c}品を合わせて{n}回出す",
                "售出{c}道元老菜品共{n}份，如{d}、{e}",
                "เสิร์ฟเมนูรุ่นแรก {c} อย่าง เช่น {d} และ {e} รวม {n} ครั้ง")
KIND = L("Serve {n} {k} dishes", "售出{n}份{k}", "{k}を{n}回出す", "售出{n}份{k}",
         "เสิร์ฟ{k} {n} จาน")
BUY_WARE = L("Buy the {w}", "购买{w}", "{w}を購入する", "購買{w}", "ซื้อ{w}")
RAISE_WARE = L("Upgrade the {w} to level {l}", "将{w}升到{l}级", "{w}をレベル{l}に強化する",
               "將{w}升到{l}級", "อัปเกรด{w}เป็นเลเวล {l}")


def number(lang, n):
    """A target as players of that language read it: 10,000 or 10000."""
    return "{:,}".format(n) if lang in ("en", "th") else str(n)


def conditions(targets, dish_names, kind_names, ware_names):
    """{achievement id: condition} from the targets and the localised names."""
    out = {}
    for aid, (counter, detail) in FEEDS.items():
        n = targets[aid]
        text = {}
        for lang in LANGS:
            num = number(lang, n)
            if counter == "study" and n == 1:
                s = FIRST_RECIPE[lang]
            elif counter == "serve" and n == 1:
                s = FIRST_GUEST[lang]
            elif counter == "guest":
                s = GUESTS[detail][lang].format(n=num)
            elif counter == "dish":
                names = [dish_names[d][lang] for d in detail]
                if len(detail) == 1:
                    s = ONE_DISH[lang].format(d=names[0], n=num)
                elif len(detail) == 2:
                    s = TWO_DISHES[lang].format(d=names[0], e=names[1], n=num)
                else:
                    s = MANY_DISHES[lang].format(c=len(detail), d=names[0], e=names[-1], n=num)
            elif counter == "kind":
                s = KIND[lang].format(k=kind_names[detail][lang], n=num)
            elif counter == "ware":
                ware, level = detail
                w = ware_names[ware][lang]
                s = BUY_WARE[lang].format(w=w) if level == 1 else RAISE_WARE[lang].format(w=w, l=level)
            else:
                s = COUNTERS[counter][lang].format(n=num)
            text[lang] = s
        out[aid] = text
    return out


def texts(targets, dish_names, kind_names, ware_names):
    if set(NAMES) != set(range(1, 105)) or set(FEEDS) != set(range(1, 105)):
        raise ValueError("achievements 1..104 need a name and a feed each")
    out = {}
    conds = conditions(targets, dish_names, kind_names, ware_names)
    for aid in range(1, 105):
        out["cjfy_name_%d" % aid] = NAMES[aid]
        out["cjfy_condition_%d" % aid] = conds[aid]
    return out
